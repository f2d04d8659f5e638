import QtQuick

// An entry of a list that leads nowhere: it reads as text, not as a button. It has no press
// shade and no press action, and a screen reader hears it as text, with the note that says where
// the details are.
Rectangle {
    id: row

    property string text: ""
    property string note: ""

    implicitWidth: 300
    implicitHeight: 120
    // A line of a table, not a key: no fill, no frame, a rule beneath and its text from the left.
    color: "transparent"

    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.description: note
    Accessible.ignored: !visible

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        color: Theme.line
    }

    Text {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        text: row.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        color: Theme.text
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 3
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.captionSize
        // The row itself is what a screen reader reads.
        Accessible.ignored: true
    }
}
