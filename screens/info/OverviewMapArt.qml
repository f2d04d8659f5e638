import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// The overview map's land, sea, rivers, corridors and plates, in map coordinates (the stage's
// width by 1400): they never change, so the stage draws them once into an image (StaticArt).
// Its words are read from the screen's own items, the same whether the image or this is shown.
Item {
    id: art

    height: 1400

    // Corridor routes, in map coordinates.
    readonly property var routeTimur: [Qt.point(770, -10), Qt.point(790, 190), Qt.point(825, 420),
        Qt.point(760, 640), Qt.point(800, 860), Qt.point(850, 1050), Qt.point(870, 1180),
        Qt.point(900, 1420)]
    readonly property var routeTengah: [Qt.point(285, -10), Qt.point(330, 230), Qt.point(390, 430),
        Qt.point(440, 620), Qt.point(480, 820), Qt.point(530, 1010), Qt.point(570, 1220),
        Qt.point(610, 1420)]
    readonly property var routeHub1: [Qt.point(361, 330), Qt.point(480, 352), Qt.point(640, 312),
        Qt.point(814, 330)]
    readonly property var routeHub2: [Qt.point(440, 620), Qt.point(530, 560), Qt.point(610, 505),
        Qt.point(700, 560), Qt.point(760, 640)]
    readonly property var routeHub3: [Qt.point(530, 1010), Qt.point(572, 940), Qt.point(690, 905),
        Qt.point(800, 860)]
    readonly property var routeHub4: [Qt.point(120, 800), Qt.point(160, 852), Qt.point(320, 868),
        Qt.point(488, 850)]

    readonly property color colourTimur: Theme.mapTimur
    readonly property color colourTengah: Theme.mapTengah
    readonly property color colourHub1: Theme.mapHub1
    readonly property color colourHub2: Theme.mapHub2
    readonly property color colourHub3: Theme.mapHub3
    readonly property color colourHub4: Theme.mapHub4
    readonly property color colourMetro: Theme.mapMetro

    // Neighbouring land.
    Rectangle {
        anchors.fill: parent
        color: Theme.mapNeighbourLand
    }

    Shape {
        anchors.fill: parent

        // The province.
        ShapePath {
            fillColor: Theme.mapProvince
            strokeColor: Theme.mapBorder
            strokeWidth: 4
            strokeStyle: ShapePath.DashLine
            dashPattern: [4, 3]
            startX: 60; startY: 40
            PathLine { x: 1050; y: 20 }
            PathLine { x: 1050; y: 1385 }
            PathLine { x: 150; y: 1382 }
            PathLine { x: 72; y: 1125 }
            PathLine { x: 28; y: 760 }
            PathLine { x: 84; y: 380 }
            PathLine { x: 60; y: 40 }
        }

        // The sea along the east coast.
        ShapePath {
            fillColor: Theme.mapSea
            strokeColor: Theme.mapCoast
            strokeWidth: 3
            startX: 905; startY: -10
            PathCubic { x: 930; y: 470; control1X: 860; control1Y: 150; control2X: 975; control2Y: 300 }
            PathCubic { x: 955; y: 1000; control1X: 885; control1Y: 640; control2X: 990; control2Y: 820 }
            PathCubic { x: 990; y: 1430; control1X: 920; control1Y: 1180; control2X: 1000; control2Y: 1300 }
            PathLine { x: 1100; y: 1430 }
            PathLine { x: 1100; y: -10 }
            PathLine { x: 905; y: -10 }
        }

        // Two rivers running to the coast.
        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.mapRiver
            strokeWidth: 9
            capStyle: ShapePath.RoundCap
            startX: 40; startY: 560
            PathCubic { x: 560; y: 700; control1X: 200; control1Y: 520; control2X: 380; control2Y: 760 }
            PathCubic { x: 915; y: 780; control1X: 700; control1Y: 650; control2X: 800; control2Y: 820 }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: Theme.mapRiver
            strokeWidth: 7
            capStyle: ShapePath.RoundCap
            startX: 300; startY: 1380
            PathCubic { x: 700; y: 1120; control1X: 420; control1Y: 1200; control2X: 560; control2Y: 1230 }
            PathCubic { x: 950; y: 1060; control1X: 800; control1Y: 1040; control2X: 880; control2Y: 1100 }
        }
    }

    Text {
        x: 985
        y: 760
        rotation: 90
        text: "LAUT"
        Accessible.ignored: true
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 34
        font.italic: true
        font.letterSpacing: 10
        color: Theme.mapSeaName
    }

    // Corridors: a white casing under each coloured line keeps crossings legible.
    Shape {
        anchors.fill: parent

        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub1 } }
        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub2 } }
        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub3 } }
        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub4 } }
        ShapePath { strokeColor: art.colourHub1; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub1 } }
        ShapePath { strokeColor: art.colourHub2; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub2 } }
        ShapePath { strokeColor: art.colourHub3; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub3 } }
        ShapePath { strokeColor: art.colourHub4; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeHub4 } }

        // The ring road around the capital.
        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; PathAngleArc { centerX: 760; centerY: 640; radiusX: 92; radiusY: 84; startAngle: 0; sweepAngle: 360 } }
        ShapePath { strokeColor: art.colourMetro; strokeWidth: 12; fillColor: "transparent"; PathAngleArc { centerX: 760; centerY: 640; radiusX: 92; radiusY: 84; startAngle: 0; sweepAngle: 360 } }

        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 26; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeTengah } }
        ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 26; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeTimur } }
        ShapePath { strokeColor: art.colourTengah; strokeWidth: 16; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeTengah } }
        ShapePath { strokeColor: art.colourTimur; strokeWidth: 16; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: art.routeTimur } }
    }

    // Scale bar, on a plate so it reads over any land colour; west of the
    // central corridor, where no road or name runs.
    Item {
        x: 100; y: 410
        width: 250; height: 104
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.surface
            opacity: 0.9
        }
        Row {
            x: 25; y: 18
            Rectangle { width: 40; height: 16; color: Theme.text }
            Rectangle { width: 40; height: 16; color: Theme.surface; border.width: 2; border.color: Theme.text }
            Rectangle { width: 80; height: 16; color: Theme.text }
        }
        Text { x: 25 - width / 2; y: 40; text: "0"; Accessible.ignored: true; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
        Text { x: 105 - width / 2; y: 40; text: "20"; Accessible.ignored: true; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
        Text { x: 168; y: 40; text: "40 km"; Accessible.ignored: true; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
    }

    // North arrow over the sea.
    Item {
        x: 952; y: 24
        width: 100; height: 150
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.surface
            opacity: 0.85
        }
        Shape {
            x: 20; y: 52
            width: 60; height: 86
            ShapePath {
                fillColor: Theme.text
                strokeColor: Theme.text
                strokeWidth: 2
                startX: 30; startY: 0
                PathLine { x: 58; y: 86 }
                PathLine { x: 30; y: 64 }
                PathLine { x: 30; y: 0 }
            }
            ShapePath {
                fillColor: Theme.surface
                strokeColor: Theme.text
                strokeWidth: 2
                startX: 30; startY: 0
                PathLine { x: 2; y: 86 }
                PathLine { x: 30; y: 64 }
                PathLine { x: 30; y: 0 }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            text: "U"
            Accessible.ignored: true
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 38
            font.bold: true
            color: Theme.text
        }
    }
}
