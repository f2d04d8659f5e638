import QtQuick

// Built-in art that never changes, shown as the image the stage drew of it once, ahead of the
// screen (a copy on the tap's frame); drawn live until that image exists.
Item {
    id: staticArt

    // The art's component in RoadKiosk.Screens.
    required property string name
    // The image drawn ahead is shown; art not drawn yet comes as one transparent pixel.
    readonly property bool drawnAhead: drawn.status === Image.Ready && drawn.implicitWidth > 1

    Image {
        id: drawn
        anchors.fill: parent
        source: "image://staticart/" + staticArt.name
        cache: false
    }

    // Made as the stage makes it to draw it ahead, so that both are the same picture.
    Component.onCompleted: {
        if (!drawnAhead)
            Qt.createQmlObject("import RoadKiosk.Screens\n" + name + " { anchors.fill: parent }", staticArt,
                               "StaticArt-" + name);
    }
}
