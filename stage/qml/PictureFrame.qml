import QtQuick

// The quiet frame behind a picture that the stage draws on top. Its label only shows while the
// picture is loading or when its file is missing; a frame larger than the picture shows its
// border around it.
Rectangle {
    id: frame

    property string label: ""
    property int labelSize: Theme.headingSize
    property bool labelBold: true
    property real labelSpacing: 4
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
        font.pixelSize: frame.labelSize
        font.bold: frame.labelBold
        font.letterSpacing: frame.labelSpacing
        color: Theme.mutedText
    }
}
