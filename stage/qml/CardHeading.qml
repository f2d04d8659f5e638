import QtQuick

// The short heading of a card ("LOKASI RUAS", "UKURAN").
Text {
    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: Theme.captionSize
    font.bold: true
    font.letterSpacing: 1
    color: Theme.primary
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text
    // A card without a heading is not announced as an empty one.
    Accessible.ignored: !visible || text === ""
}
