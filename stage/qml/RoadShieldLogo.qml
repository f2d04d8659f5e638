import QtQuick
import QtQuick.Shapes

// The kiosk's emblem: a route shield with a road running into it. Artwork only; the menu
// shows it, the introduction grows it in.
Item {
    implicitWidth: 200
    implicitHeight: 230
    // Multisampled at its drawn size, so the scaled outline stays smooth.
    layer.enabled: true
    layer.samples: 4

    Shape {
        width: 200
        height: 230
        scale: parent.width / 200
        transformOrigin: Item.TopLeft

        ShapePath {
            strokeColor: Theme.accent
            strokeWidth: 8
            fillColor: Theme.surface
            startX: 20; startY: 4
            PathLine { x: 180; y: 4 }
            PathQuad { x: 196; y: 20; controlX: 196; controlY: 4 }
            PathLine { x: 196; y: 120 }
            PathQuad { x: 100; y: 224; controlX: 196; controlY: 188 }
            PathQuad { x: 4; y: 120; controlX: 4; controlY: 188 }
            PathLine { x: 4; y: 20 }
            PathQuad { x: 20; y: 4; controlX: 4; controlY: 4 }
        }
        // Band across the top of the shield.
        ShapePath {
            strokeColor: "transparent"
            fillColor: Theme.accent
            startX: 20; startY: 4
            PathLine { x: 180; y: 4 }
            PathQuad { x: 196; y: 20; controlX: 196; controlY: 4 }
            PathLine { x: 196; y: 46 }
            PathLine { x: 4; y: 46 }
            PathLine { x: 4; y: 20 }
            PathQuad { x: 20; y: 4; controlX: 4; controlY: 4 }
        }
        // Road surface narrowing towards the horizon.
        ShapePath {
            strokeColor: "transparent"
            fillColor: Theme.primary
            startX: 58; startY: 186
            PathLine { x: 93; y: 66 }
            PathLine { x: 107; y: 66 }
            PathLine { x: 142; y: 186 }
            PathQuad { x: 58; y: 186; controlX: 100; controlY: 206 }
        }
        // Centre line dashes, shorter as they recede.
        ShapePath {
            strokeColor: "transparent"
            fillColor: Theme.accent
            startX: 96; startY: 180
            PathLine { x: 98; y: 148 }
            PathLine { x: 102; y: 148 }
            PathLine { x: 104; y: 180 }
            PathLine { x: 96; y: 180 }
            PathMove { x: 98.3; y: 134 }
            PathLine { x: 99.2; y: 110 }
            PathLine { x: 100.8; y: 110 }
            PathLine { x: 101.7; y: 134 }
            PathLine { x: 98.3; y: 134 }
            PathMove { x: 99.4; y: 98 }
            PathLine { x: 99.7; y: 82 }
            PathLine { x: 100.3; y: 82 }
            PathLine { x: 100.6; y: 98 }
            PathLine { x: 99.4; y: 98 }
        }
    }

    Text {
        x: 0; y: 8
        width: parent.width
        height: 34 * parent.width / 200
        text: "JN"
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: 30 * parent.width / 200
        font.bold: true
        color: Theme.primary
    }
}
