pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// One horizontal bar split into the four condition classes, left to right:
// Baik, Sedang, Rusak Ringan, Rusak Berat. `labels` are the percentages as they
// are read, with a decimal comma where they have decimals, adding to 100; each
// slice is as wide as its figure.
Item {
    id: bar

    property var labels: ["", "", "", ""]
    property int labelSize: Theme.captionSize

    readonly property var fills: Theme.conditionFills
    readonly property var inks: Theme.conditionInks

    implicitWidth: 1000
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.surfaceAlt
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: 4

            Rectangle {
                id: slice
                required property int index
                width: bar.width * Number(String(bar.labels[index]).replace(",", ".")) / 100
                height: bar.height
                color: bar.fills[index]

                Text {
                    id: figure
                    anchors.centerIn: parent
                    // Hidden where the slice is too thin to hold its figure.
                    visible: implicitWidth + 8 <= parent.width
                    text: bar.labels[slice.index] + "%"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: bar.labelSize
                    font.bold: true
                    color: bar.inks[slice.index]
                }
            }
        }
    }
}
