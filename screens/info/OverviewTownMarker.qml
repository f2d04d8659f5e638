import QtQuick
import RoadKiosk.Stage

// A town on the overview map: a dot and its name on a light plate. Its own
// scaleX/scaleY and x/y are what a pinch or pan on it changes, so all of it
// stays inside its bounds (hit tests only see the bounds).
Item {
    id: marker

    property string name: ""
    property bool capital: false
    // Where the name sits next to the dot: "right", "left" or "above".
    property string labelSide: "right"
    property real scaleX: 1
    property real scaleY: 1

    readonly property int dotSize: capital ? 52 : 36
    readonly property bool above: labelSide === "above"
    // The dot's centre in the marker's own coordinates, for placing it on the map.
    readonly property real dotX: dot.x + dot.width / 2
    readonly property real dotY: dot.y + dot.height / 2

    width: above ? Math.max(dot.width, plate.width) : dot.width + 6 + plate.width
    height: above ? plate.height + 4 + dot.height : 60
    transform: Scale { xScale: marker.scaleX; yScale: marker.scaleY }
    // Heard as the legend names it: "PALAKARTA, ibu kota provinsi", "BATU BALIRANG, kota".
    Accessible.role: Accessible.StaticText
    Accessible.name: marker.name + (marker.capital ? ", ibu kota provinsi" : ", kota")

    Rectangle {
        id: plate
        x: marker.labelSide === "right" ? dot.width + 6
         : marker.above ? (marker.width - width) / 2 : 0
        y: marker.above ? 0 : (marker.height - height) / 2
        width: label.implicitWidth + 16
        height: 48
        radius: 10
        color: Theme.surface
        opacity: 0.9
    }

    Text {
        id: label
        anchors.centerIn: plate
        text: marker.name
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: marker.capital ? 34 : 30
        font.bold: true
        color: Theme.text
    }

    Rectangle {
        id: dot
        x: marker.labelSide === "left" ? marker.width - width
         : marker.above ? (marker.width - width) / 2 : 0
        y: marker.above ? plate.height + 4 : (marker.height - height) / 2
        width: marker.dotSize
        height: width
        radius: width / 2
        color: marker.capital ? Theme.mapCapital : Theme.text
        border.width: 6
        border.color: Theme.surface

        Text {
            anchors.centerIn: parent
            visible: marker.capital
            text: "\u2605"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 26
            color: Theme.surface
        }
    }
}
