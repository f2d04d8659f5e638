import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// Line pictograms of the six branches on the main menu tiles. Artwork only;
// `kind` picks one of "road", "bridge", "condition", "map", "web", "animation".
Item {
    id: picto
    property string kind: "road"
    property color ink: Theme.onPrimary

    width: 120
    height: 120

    Shape {
        anchors.fill: parent
        visible: picto.kind === "road"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 14; startY: 114
            PathLine { x: 50; y: 8 }
            PathMove { x: 106; y: 114 }
            PathLine { x: 70; y: 8 }
        }
        ShapePath {
            strokeColor: Theme.accent; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 60; startY: 112
            PathLine { x: 60; y: 90 }
            PathMove { x: 60; y: 72 }
            PathLine { x: 60; y: 56 }
            PathMove { x: 60; y: 40 }
            PathLine { x: 60; y: 30 }
            PathMove { x: 60; y: 18 }
            PathLine { x: 60; y: 12 }
        }
    }

    Shape {
        anchors.fill: parent
        visible: picto.kind === "bridge"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin
            startX: 4; startY: 66
            PathLine { x: 116; y: 66 }
            PathMove { x: 12; y: 66 }
            PathQuad { x: 108; y: 66; controlX: 60; controlY: -6 }
            PathMove { x: 36; y: 66 }
            PathLine { x: 36; y: 40 }
            PathMove { x: 60; y: 66 }
            PathLine { x: 60; y: 31 }
            PathMove { x: 84; y: 66 }
            PathLine { x: 84; y: 40 }
            PathMove { x: 12; y: 66 }
            PathLine { x: 12; y: 92 }
            PathMove { x: 108; y: 66 }
            PathLine { x: 108; y: 92 }
        }
        ShapePath {
            strokeColor: Theme.accent; strokeWidth: 6; fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 20; startY: 106
            PathQuad { x: 40; y: 106; controlX: 30; controlY: 98 }
            PathQuad { x: 60; y: 106; controlX: 50; controlY: 114 }
            PathQuad { x: 80; y: 106; controlX: 70; controlY: 98 }
            PathQuad { x: 100; y: 106; controlX: 90; controlY: 114 }
        }
    }

    Shape {
        anchors.fill: parent
        visible: picto.kind === "condition"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin
            startX: 10; startY: 8
            PathLine { x: 10; y: 110 }
            PathLine { x: 114; y: 110 }
        }
        ShapePath {
            strokeColor: "transparent"; fillColor: picto.ink
            startX: 26; startY: 96
            PathLine { x: 26; y: 60 }
            PathLine { x: 44; y: 60 }
            PathLine { x: 44; y: 96 }
            PathLine { x: 26; y: 96 }
            PathMove { x: 54; y: 96 }
            PathLine { x: 54; y: 38 }
            PathLine { x: 72; y: 38 }
            PathLine { x: 72; y: 96 }
            PathLine { x: 54; y: 96 }
        }
        ShapePath {
            strokeColor: "transparent"; fillColor: Theme.accent
            startX: 82; startY: 96
            PathLine { x: 82; y: 18 }
            PathLine { x: 100; y: 18 }
            PathLine { x: 100; y: 96 }
            PathLine { x: 82; y: 96 }
        }
    }

    Shape {
        anchors.fill: parent
        visible: picto.kind === "map"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin
            startX: 6; startY: 24
            PathLine { x: 42; y: 10 }
            PathLine { x: 78; y: 24 }
            PathLine { x: 114; y: 10 }
            PathLine { x: 114; y: 96 }
            PathLine { x: 78; y: 110 }
            PathLine { x: 42; y: 96 }
            PathLine { x: 6; y: 110 }
            PathLine { x: 6; y: 24 }
            PathMove { x: 42; y: 10 }
            PathLine { x: 42; y: 96 }
            PathMove { x: 78; y: 24 }
            PathLine { x: 78; y: 110 }
        }
        // Location pin.
        ShapePath {
            strokeColor: "transparent"; fillColor: Theme.accent
            startX: 60; startY: 82
            PathQuad { x: 46; y: 44; controlX: 46; controlY: 62 }
            PathArc { x: 74; y: 44; radiusX: 14; radiusY: 14; useLargeArc: true }
            PathQuad { x: 60; y: 82; controlX: 74; controlY: 62 }
        }
    }

    Shape {
        anchors.fill: parent
        visible: picto.kind === "web"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 60; startY: 8
            PathArc { x: 60; y: 112; radiusX: 52; radiusY: 52 }
            PathArc { x: 60; y: 8; radiusX: 52; radiusY: 52 }
            PathMove { x: 60; y: 8 }
            PathArc { x: 60; y: 112; radiusX: 24; radiusY: 52 }
            PathArc { x: 60; y: 8; radiusX: 24; radiusY: 52 }
            PathMove { x: 60; y: 8 }
            PathLine { x: 60; y: 112 }
            PathMove { x: 8; y: 60 }
            PathLine { x: 112; y: 60 }
        }
        ShapePath {
            strokeColor: Theme.accent; strokeWidth: 6; fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: 17; startY: 34
            PathLine { x: 103; y: 34 }
            PathMove { x: 17; y: 86 }
            PathLine { x: 103; y: 86 }
        }
    }

    Shape {
        anchors.fill: parent
        visible: picto.kind === "animation"
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: picto.ink; strokeWidth: 7; fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            startX: 20; startY: 14
            PathLine { x: 100; y: 14 }
            PathQuad { x: 112; y: 26; controlX: 112; controlY: 14 }
            PathLine { x: 112; y: 94 }
            PathQuad { x: 100; y: 106; controlX: 112; controlY: 106 }
            PathLine { x: 20; y: 106 }
            PathQuad { x: 8; y: 94; controlX: 8; controlY: 106 }
            PathLine { x: 8; y: 26 }
            PathQuad { x: 20; y: 14; controlX: 8; controlY: 14 }
        }
        ShapePath {
            strokeColor: "transparent"; fillColor: Theme.accent
            startX: 46; startY: 36
            PathLine { x: 84; y: 60 }
            PathLine { x: 46; y: 84 }
            PathLine { x: 46; y: 36 }
        }
    }
}
