pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The bridges of one road section, in the order of the bridge file.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // What the page's row gives: its header, the note above the list, how many columns the list
    // takes, its bridges (control id, number and name each) as buttons where they have data sheets
    // or else as plain rows, and the ids of its footer's controls.
    property string note: ""
    property int columns: 1
    property var bridges: []
    property var rows: []
    property string backId: ""
    property string homeId: ""
    property string exitId: ""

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

    Grid {
        x: Theme.margin; y: 280
        width: 1000
        columns: screen.columns
        columnSpacing: 20
        rowSpacing: 16

        Repeater {
            model: screen.bridges

            KioskButton {
                required property var modelData
                objectName: modelData.id
                width: (1000 - (screen.columns - 1) * 20) / screen.columns
                height: 196
                text: modelData.number + "\n" + modelData.name
            }
        }
        Repeater {
            model: screen.rows

            ListRow {
                required property var modelData
                objectName: modelData.id
                width: (1000 - (screen.columns - 1) * 20) / screen.columns
                height: 196
                text: modelData.number + "\n" + modelData.name
                note: modelData.note
            }
        }
    }

    ScreenFooter {
        backId: screen.backId
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
