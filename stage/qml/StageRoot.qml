import QtQuick

// The window's content: the stage, of the size the stage hands in, scaled uniformly to fit and
// centred, with the screen content below and the picture layer above it.
Item {
    property int stageWidth: 0
    property int stageHeight: 0

    anchors.fill: parent

    Item {
        id: stage
        objectName: "stage"
        width: parent.stageWidth
        height: parent.stageHeight
        anchors.centerIn: parent
        scale: Math.min(parent.width / width, parent.height / height)
        clip: true

        Item {
            objectName: "contentHost"
            anchors.fill: parent
        }
        Item {
            objectName: "pictureLayer"
            anchors.fill: parent
        }
        // Where the built-in art is drawn once into images: made here, it is never seen (the
        // grab draws the art item itself, without the host's opacity).
        Item {
            objectName: "staticArtHost"
            opacity: 0
        }
    }
}
