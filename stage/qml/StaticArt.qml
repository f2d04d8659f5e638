import QtQuick

// Built-in art that never changes, shown as the image the stage drew of it once, ahead of the
// screen (a copy on the tap's frame); drawn live until that image exists.
Item {
    id: staticArt

    // The art's component in RoadKiosk.Screens.
    required property string name

    Image {
        id: drawn
        anchors.fill: parent
        source: "image://staticart/" + staticArt.name
        cache: false
    }

    // Made as the stage makes it to draw it ahead, so that both are the same picture.
    Component.onCompleted: {
        if (drawn.status !== Image.Ready)
            Qt.createQmlObject("import RoadKiosk.Screens\n" + name + " { anchors.fill: parent }", staticArt,
                               "StaticArt-" + name);
    }
}
