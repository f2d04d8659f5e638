import QtQuick
import RoadKiosk.Stage

// The quiet frame behind a picture that the stage draws on top. It only shows
// while the picture is loading or when its file is missing.
Rectangle {
    id: frame

    property string label: ""
    // What the picture drawn over the frame shows, for the screen reader.
    property string shows: ""

    Accessible.role: Accessible.Graphic
    Accessible.name: shows

    color: Theme.surfaceAlt
    border.width: 2
    border.color: Theme.line

    Text {
        anchors.centerIn: parent
        text: frame.label
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headingSize
        font.bold: true
        font.letterSpacing: 4
        color: Theme.mutedText
    }
}
