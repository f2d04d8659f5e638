import QtQuick

// The window's content: the 1080 x 1920 stage, scaled uniformly to fit and centred, with the
// screen content below and the picture layer above it.
Item {
    anchors.fill: parent

    Item {
        id: stage
        objectName: "stage"
        width: 1080
        height: 1920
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
    }
}
