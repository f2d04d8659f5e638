pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// One page of the bridge index: the road sections with their bridge counts. The page's row gives
// its entries and what they lead to; the stage wires the ones that lead anywhere.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // What the page's row gives: its number in the chain, its entries that lead to a section's
    // bridges and then those that lead nowhere (control id, number, name and bridge count each), the
    // range of sections it lists, the note above them and the ids of its page switches and footer
    // ("" for none).
    property int page: 1
    property int pageCount: 1
    property var entries: []
    property var rows: []
    property string range: ""
    property string note: ""
    property string homeId: ""
    property string exitId: ""
    property string previousId: ""
    property string nextId: ""

    title: "JEMBATAN"
    subtitle: "Daftar ruas jalan nasional dan jumlah jembatannya"

    Text {
        x: Theme.margin; y: 222
        width: 1000
        text: screen.note
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }

    Column {
        x: Theme.margin; y: 280
        width: 1000
        spacing: 16

        Repeater {
            model: screen.entries

            KioskButton {
                required property var modelData
                objectName: modelData.id
                width: 1000
                height: 192
                text: modelData.number + "\n" + modelData.name + "\n" + modelData.count
            }
        }
        Repeater {
            model: screen.rows

            ListRow {
                required property var modelData
                objectName: modelData.id
                width: 1000
                height: 192
                text: modelData.number + "\n" + modelData.name + "\n" + modelData.count
                note: modelData.note
            }
        }
    }

    PageSwitches {
        page: screen.page
        pages: screen.pageCount
        detail: screen.range
        previousId: screen.previousId
        nextId: screen.nextId
    }
    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
