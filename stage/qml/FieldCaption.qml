import QtQuick

// The small muted label above or beside a field.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.fontFamily
    font.pixelSize: Theme.captionSize
    color: Theme.mutedText
}
