pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// The opening titles, two seconds long. Each of its 60 frames is a fresh
// instance with its frame number, so everything here is drawn from `frame`
// alone: a road reveals itself up to the horizon, its centre line is painted
// dash by dash, then the emblem and the titles come in. No header, footer or
// text before the titles come in: the first frame is the program's start, and
// a frame's hidden title would lay out text (and load the font) all the same.
Item {
    id: intro

    property int frame: 1

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    readonly property real f: Math.max(1, Math.min(60, frame))

    // Progress of each phase, 0..1, eased where it moves something.
    readonly property real roadLinear: Math.max(0, Math.min(1, f / 27))
    readonly property real road: 1 - (1 - roadLinear) * (1 - roadLinear)
    readonly property real logoLinear: Math.max(0, Math.min(1, (f - 18) / 16))
    readonly property real logo: 1 - Math.pow(1 - logoLinear, 3)
    readonly property real titleLinear: Math.max(0, Math.min(1, (f - 26) / 14))
    readonly property real title: 1 - Math.pow(1 - titleLinear, 3)
    readonly property real subtitleIn: Math.max(0, Math.min(1, (f - 34) / 12))
    readonly property real underline: Math.max(0, Math.min(1, (f - 40) / 14))
    readonly property real tagline: Math.max(0, Math.min(1, (f - 46) / 10))

    readonly property int horizon: 1240

    // Sky over the whole stage, footer band included: the titles have no controls.
    Rectangle {
        x: 0; y: 0
        width: intro.width; height: intro.height
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.introSkyTop }
            GradientStop { position: 0.62; color: Theme.primary }
            GradientStop { position: 1.0; color: Theme.introSkyHorizon }
        }
    }

    // Land below the horizon.
    Rectangle {
        x: 0; y: intro.horizon
        width: intro.width; height: intro.height - intro.horizon
        color: Theme.introLand
    }
    Rectangle {
        x: 0; y: intro.horizon - 2
        width: intro.width; height: 4
        color: Theme.accent
        opacity: 0.35 + 0.65 * intro.road
    }

    // The road, uncovered from the bottom edge up to the horizon.
    Item {
        id: reveal
        x: 0
        y: intro.height - intro.road * (intro.height - intro.horizon)
        width: intro.width
        height: intro.height - y
        clip: true

        Shape {
            x: 0; y: -reveal.y
            width: intro.width; height: intro.height
            // Multisampled where OpenGL draws it; the software scene graph fills the paths smooth
            // itself, and a layer there would copy the whole stage on every frame.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.samples: 4

            ShapePath {
                strokeColor: "transparent"
                fillColor: Theme.introRoad
                startX: 150; startY: intro.height
                PathLine { x: 540; y: 1240 }
                PathLine { x: 930; y: intro.height }
                PathLine { x: 150; y: intro.height }
            }
            // Edge lines, a little inside the asphalt.
            ShapePath {
                strokeColor: Theme.surface
                strokeWidth: 10
                fillColor: "transparent"
                startX: 196; startY: intro.height
                PathLine { x: 536; y: 1250 }
                PathMove { x: 884; y: intro.height }
                PathLine { x: 544; y: 1250 }
            }
        }
    }

    // Centre line: dashes in perspective, painted from near to far.
    Repeater {
        model: [
            { y: 1709, h: 211, w: 46 },
            { y: 1529, h: 69, w: 26 },
            { y: 1449, h: 34, w: 19 },
            { y: 1404, h: 20, w: 14 },
            { y: 1375, h: 13, w: 12 },
            { y: 1354, h: 9, w: 10 },
            { y: 1339, h: 7, w: 8 },
            { y: 1328, h: 5, w: 7 },
            { y: 1319, h: 4, w: 6 }
        ]
        Rectangle {
            required property var modelData
            required property int index
            x: 540 - width / 2
            y: modelData.y
            width: modelData.w
            height: modelData.h
            color: Theme.accent
            opacity: Math.max(0, Math.min(1, (intro.f - 8 - 3 * index) / 3))
        }
    }

    // The emblem and the titles, made from the first frame that shows any of them.
    Repeater {
        model: intro.f > 18 ? 1 : 0
        delegate: Item {
            width: intro.width
            height: intro.height

            // The emblem, the menu's own, grown in.
            RoadShieldLogo {
                x: intro.width / 2 - 140; y: 330
                width: 280; height: 322
                opacity: intro.logo
                scale: 0.6 + 0.4 * intro.logo
                transformOrigin: Item.Center
            }

            Text {
                x: 40; y: 730 + 40 * (1 - intro.title)
                width: 1000
                opacity: intro.title
                text: "JALAN NASIONAL"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 96
                font.bold: true
                color: Theme.onPrimary
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.titleSize
            }

            Text {
                x: 40; y: 872
                width: 1000
                opacity: intro.subtitleIn
                text: "Informasi Ruas dan Jembatan"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 50
                color: Theme.onPrimary
            }

            Rectangle {
                x: 540 - width / 2; y: 968
                width: 560 * intro.underline
                height: 10
                radius: 5
                color: Theme.accent
            }

            Text {
                x: 40; y: 1010
                width: 1000
                opacity: intro.tagline * 0.85
                text: "Jaringan jalan nasional di wilayah provinsi"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.onPrimary
            }
        }
    }
}
