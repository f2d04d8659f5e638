import QtQuick

// Built-in art that never changes, shown as the image the stage drew of it once, ahead of the
// screen (a copy on the tap's frame); drawn live from its component until that image exists.
Item {
    id: staticArt

    // The art's component in RoadKiosk.Screens, by the name the stage draws it under.
    required property string name
    // The same component, for the live drawing.
    property Component art

    Image {
        id: drawn
        anchors.fill: parent
        source: "image://staticart/" + staticArt.name
        cache: false
    }
    Loader {
        anchors.fill: parent
        active: drawn.status === Image.Error
        sourceComponent: staticArt.art
    }
}
