pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// A corridor list page: the road sections of one corridor group, each an entry
// that opens its data sheet. The last page lists no sections; it sums up the
// network per corridor instead.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // What the page's row gives: its number in the chain, its header, its entries (control id,
    // code and name each) and the ids of its footer's controls ("" where a switch has none).
    property int page: 1
    property int pageCount: 1
    property var entries: []
    property string homeId: ""
    property string exitId: ""
    property string previousId: ""
    property string nextId: ""

    // A page without entries sums up the network per corridor instead.
    readonly property bool summary: entries.length === 0

    // What a summary page's row gives: each corridor's name, number of sections and the pages
    // that list them; the largest of those numbers, the whole network's, and the note under them.
    property var corridors: []
    property int largestCorridor: 1
    property int sectionCount: 0
    property string summaryNote: ""

    FieldCaption {
        visible: !screen.summary
        x: Theme.margin; y: 222
        width: 1000
        text: "Sentuh ruas jalan untuk melihat data ruasnya."
    }

    // One entry per section of the page; the stage finds each by its id.
    Repeater {
        model: screen.entries

        CorridorListEntry {
            entries: screen.entries
        }
    }

    Item {
        visible: screen.summary
        x: Theme.margin; y: 230
        width: 1000; height: 1440

        Text {
            x: 0; y: 0
            width: 700
            text: "Jumlah ruas per lintas"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headingSize
            font.bold: true
            color: Theme.text
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: screen.corridors

            Rectangle {
                required property var modelData
                required property int index
                x: 0; y: 76 + index * 108
                width: 1000; height: 96
                radius: 12
                color: Theme.surface
                border.width: 2
                border.color: Theme.line

                Text {
                    x: 24; y: 10
                    width: 620
                    text: parent.modelData.name
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                // Bar in proportion to the corridor's number of sections.
                Rectangle {
                    x: 24; y: 62
                    width: Math.max(16, 600 * Number(parent.modelData.count) / screen.largestCorridor)
                    height: 18
                    radius: 9
                    color: Theme.accent
                }
                Text {
                    x: 660; y: 0
                    width: 150; height: parent.height
                    text: parent.modelData.count + " ruas"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.valueSize
                    font.bold: true
                    color: Theme.text
                }
                Text {
                    x: 830; y: 0
                    width: 150; height: parent.height
                    text: "hal. " + parent.modelData.pages
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.mutedText
                }
            }
        }

        Rectangle {
            x: 0; y: 76 + screen.corridors.length * 108 + 8
            width: 1000; height: 120
            radius: 12
            color: Theme.primary

            Text {
                x: 24; y: 0
                width: 620; height: parent.height
                text: "JUMLAH SELURUHNYA"
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.onPrimary
            }
            Text {
                x: 560; y: 0
                width: 250; height: parent.height
                text: screen.sectionCount + " ruas"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headingSize
                font.bold: true
                color: Theme.accent
            }
        }

        FieldCaption {
            x: 0; y: 76 + screen.corridors.length * 108 + 150
            width: 1000
            text: screen.summaryNote
        }
    }

    PageSwitches {
        page: screen.page
        pages: screen.pageCount
        previousId: screen.previousId
        nextId: screen.nextId
    }
    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
