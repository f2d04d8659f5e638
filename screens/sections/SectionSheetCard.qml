import QtQuick
import RoadKiosk.Stage

// A white card that groups related values under a short heading. Children are
// placed in the card's own coordinates; the heading takes the top 60 units.
Rectangle {
    id: card

    property string heading: ""

    radius: 16
    color: Theme.surface
    border.width: 2
    border.color: Theme.line

    Text {
        x: 28; y: 16
        width: card.width - 56
        text: card.heading
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        font.bold: true
        font.letterSpacing: 1
        color: Theme.primary
        elide: Text.ElideRight
    }
}
