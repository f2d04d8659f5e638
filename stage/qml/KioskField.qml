import QtQuick

// A text field that the stage fills with a data value, always as plain text.
Text {
    property string accessibleName: ""
    property string accessibleDescription: ""

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.fontFamily
    font.pixelSize: Theme.valueSize
    color: Theme.text

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
