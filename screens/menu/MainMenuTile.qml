import QtQuick
import RoadKiosk.Stage

// A large main-menu entry: the button itself, with a pictogram above its
// caption and one line below on what the branch holds.
KioskButton {
    id: tile
    property string pictogram: "road"
    property string note: ""

    width: 480
    height: 330

    MenuPictogram {
        kind: tile.pictogram
        x: (tile.width - width) / 2
        y: 22
    }
    Text {
        x: 20; y: 222
        width: tile.width - 40
        text: tile.note
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.85)
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
