import QtQuick

// A white card that groups related values under a short heading, on every screen that groups
// values. Children are placed in the card's own coordinates; the heading takes the top 60 units.
Rectangle {
    id: card

    property string heading: ""

    radius: 16
    color: Theme.surface
    border.width: 2
    border.color: Theme.line

    CardHeading {
        x: 28; y: 16
        width: card.width - 56
        text: card.heading
    }
}
