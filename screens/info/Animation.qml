pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// Traffic crossing an arch bridge through a day and a night. Everything runs on
// its own while the screen is shown (not while it waits, made ahead); `night` and `dusk` drive
// the sky and lights.
ScreenFrame {
    id: screen

    // The ids of the footer's controls, from the screen's row.
    property string homeId: ""
    property string exitId: ""

    title: "JALAN DAN JEMBATAN"
    subtitle: "Siang dan malam, jalan nasional tetap melayani"

    Item {
        id: scene

        // 0 by day, 1 by night; dusk peaks at sunrise and sunset.
        property real night
        property real dusk

        x: 0
        y: 200
        width: screen.width
        height: 1500
        clip: true

        // One day lasts 24 s and starts mid-morning; the sun and moon arm turns
        // once in the same time, so the sky and the lights stay in step.
        SequentialAnimation on night {
            loops: Animation.Infinite
            running: screen.visible
            PauseAnimation { duration: 7500 }
            NumberAnimation { from: 0; to: 1; duration: 3000; easing.type: Easing.InOutSine }
            PauseAnimation { duration: 9000 }
            NumberAnimation { from: 1; to: 0; duration: 3000; easing.type: Easing.InOutSine }
            PauseAnimation { duration: 1500 }
        }
        SequentialAnimation on dusk {
            loops: Animation.Infinite
            running: screen.visible
            PauseAnimation { duration: 7500 }
            NumberAnimation { from: 0; to: 1; duration: 1500 }
            NumberAnimation { from: 1; to: 0; duration: 1500 }
            PauseAnimation { duration: 9000 }
            NumberAnimation { from: 0; to: 1; duration: 1500 }
            NumberAnimation { from: 1; to: 0; duration: 1500 }
            PauseAnimation { duration: 1500 }
        }

        // Sky
        Rectangle {
            x: 0; y: 0; width: parent.width; height: 920
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.animSkyDayTop }
                GradientStop { position: 1; color: Theme.animSkyDayHorizon }
            }
        }
        Rectangle {
            x: 0; y: 0; width: parent.width; height: 920
            opacity: scene.night
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.animSkyNightTop }
                GradientStop { position: 1; color: Theme.animSkyNightHorizon }
            }
        }
        Rectangle {
            x: 0; y: 0; width: parent.width; height: 920
            opacity: scene.dusk
            gradient: Gradient {
                GradientStop { position: 0.3; color: Theme.animDuskClear }
                GradientStop { position: 1; color: Theme.animDusk }
            }
        }

        // The stars, drawn once, come out at night.
        StaticArt {
            width: parent.width
            height: 660
            opacity: scene.night
            name: "RoadAnimationStarsArt"
        }

        // Sun and moon on one arm turning about a point on the horizon.
        Item {
            x: 540
            y: 920
            NumberAnimation on rotation {
                from: -45; to: 315
                duration: 24000
                loops: Animation.Infinite
                running: screen.visible
            }

            Item {
                x: -90; y: -730
                width: 180; height: 180
                Rectangle { anchors.centerIn: parent; width: 160; height: 160; radius: 80; color: Theme.animSunHalo }
                Rectangle { anchors.centerIn: parent; width: 124; height: 124; radius: 62; color: Theme.animSun }
            }
            Item {
                x: -60; y: 560
                width: 120; height: 120
                Rectangle { anchors.fill: parent; radius: 60; color: Theme.animMoon }
                Rectangle { x: 28; y: 30; width: 26; height: 26; radius: 13; color: Theme.animMoonCrater }
                Rectangle { x: 66; y: 62; width: 18; height: 18; radius: 9; color: Theme.animMoonCrater }
                Rectangle { x: 40; y: 78; width: 14; height: 14; radius: 7; color: Theme.animMoonCrater }
            }
        }

        // Each cloud fades on its own, so that a frame draws anew only the clouds that moved.
        RoadAnimCloud { y: 120; phase: 0.15; period: 70000; opacity: 1 - 0.65 * scene.night }
        RoadAnimCloud { y: 330; phase: 0.55; period: 90000; scale: 0.7; opacity: 1 - 0.65 * scene.night }
        RoadAnimCloud { y: 210; phase: 0.85; period: 80000; scale: 0.85; opacity: 1 - 0.65 * scene.night }

        // Far hills, and the same outline in navy that darkens them at night, each drawn once.
        StaticArt {
            y: 640
            width: parent.width
            height: 280
            name: "RoadAnimationHillsArt"
        }
        StaticArt {
            y: 640
            width: parent.width
            height: 280
            opacity: 0.55 * scene.night
            name: "RoadAnimationHillsShadeArt"
        }

        // A small town on the far side of the valley; its windows light up at night.
        Repeater {
            id: town
            model: [
                { x: 740, w: 70, h: 110 }, { x: 816, w: 56, h: 160 }, { x: 878, w: 80, h: 90 },
                { x: 964, w: 60, h: 130 }, { x: 60, w: 64, h: 100 }, { x: 130, w: 50, h: 140 }
            ]
            Rectangle {
                required property var modelData
                x: modelData.x
                y: 920 - modelData.h
                width: modelData.w
                height: modelData.h
                color: Qt.tint(Theme.animTownWalls, Qt.rgba(0.04, 0.09, 0.2, 0.6 * scene.night))
            }
        }

        // The ground, the valley, the river, the bridge and the road, drawn once: the ripples and
        // the boat below move where no part of the bridge is.
        StaticArt {
            y: 900
            width: parent.width
            height: 600
            name: "RoadAnimationLandArt"
        }

        // Ripples drifting on the water.
        Repeater {
            model: [
                { x: 330, y: 1310, w: 90 }, { x: 560, y: 1340, w: 120 }, { x: 230, y: 1410, w: 130 },
                { x: 700, y: 1430, w: 100 }, { x: 450, y: 1470, w: 150 }, { x: 480, y: 1200, w: 60 }
            ]
            Rectangle {
                required property int index
                required property var modelData
                id: ripple
                y: modelData.y
                width: modelData.w
                height: 5
                radius: 2
                color: Theme.animRipple
                opacity: 0.5
                SequentialAnimation on x {
                    loops: Animation.Infinite
                    running: screen.visible
                    NumberAnimation { from: ripple.modelData.x; to: ripple.modelData.x + 50; duration: 2600 + ripple.index * 300; easing.type: Easing.InOutSine }
                    NumberAnimation { from: ripple.modelData.x + 50; to: ripple.modelData.x; duration: 2600 + ripple.index * 300; easing.type: Easing.InOutSine }
                }
            }
        }

        // A boat going downstream across the foreground.
        Item {
            y: 1360
            width: 200
            height: 90
            NumberAnimation on x {
                from: -220; to: 1100
                duration: 26000
                loops: Animation.Infinite
                running: screen.visible
            }
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: Theme.animBoatHull
                    strokeColor: "transparent"
                    startX: 0; startY: 50
                    PathLine { x: 200; y: 50 }
                    PathLine { x: 170; y: 84 }
                    PathLine { x: 30; y: 84 }
                    PathLine { x: 0; y: 50 }
                }
            }
            Rectangle { x: 60; y: 18; width: 70; height: 34; radius: 4; color: Theme.animBoatCabin }
            Rectangle { x: 72; y: 26; width: 18; height: 14; color: Theme.animBoatWindow }
            Rectangle { x: 100; y: 26; width: 18; height: 14; color: Theme.animBoatWindow }
        }

        // Night falls on the whole landscape; lights and traffic stay bright.
        Rectangle {
            x: 0; y: 900; width: parent.width; height: 600
            color: Theme.animNightShade
            opacity: 0.5 * scene.night
        }
        // The town's lit windows, drawn once, at night.
        StaticArt {
            y: 760
            width: parent.width
            height: 160
            opacity: scene.night
            name: "RoadAnimationWindowsArt"
        }

        // Far lane, towards the left.
        RoadAnimVehicle { kind: "truck"; bodyColour: Theme.animTruck; facingLeft: true; night: scene.night; y: 1010 - height; fromX: 1400; toX: -320; phase: 0.1; period: 12000 }
        RoadAnimVehicle { kind: "car"; bodyColour: Theme.animCarGreen; facingLeft: true; night: scene.night; y: 1010 - height; fromX: 1400; toX: -320; phase: 0.45; period: 12000 }
        RoadAnimVehicle { kind: "car"; bodyColour: Theme.animCarWhite; facingLeft: true; night: scene.night; y: 1010 - height; fromX: 1400; toX: -320; phase: 0.75; period: 12000 }

        // Near lane, towards the right.
        RoadAnimVehicle { kind: "car"; bodyColour: Theme.animCarRed; night: scene.night; y: 1036 - height; phase: 0.05; period: 9000 }
        RoadAnimVehicle { kind: "bus"; bodyColour: Theme.animBus; night: scene.night; y: 1036 - height; phase: 0.38; period: 9000 }
        RoadAnimVehicle { kind: "car"; bodyColour: Theme.animCarPurple; night: scene.night; y: 1036 - height; phase: 0.7; period: 9000 }

        // Railing on the near edge of the deck, in front of the traffic, drawn once.
        StaticArt {
            y: 1030
            width: parent.width
            height: 12
            name: "RoadAnimationRailingArt"
        }

        // Street lamps along the bridge, glowing after dark.
        Repeater {
            model: [200, 540, 880]
            Item {
                required property var modelData
                x: modelData - 60
                y: 820
                width: 120
                height: 222
                Rectangle { x: 56; y: 20; width: 8; height: 200; color: Theme.animLampPost }
                Rectangle { x: 36; y: 14; width: 48; height: 12; radius: 6; color: Theme.animLampPost }
                Rectangle { x: 42; y: 24; width: 36; height: 10; radius: 5; color: scene.night > 0.5 ? Theme.animLampLit : Theme.animLampUnlit }
                Rectangle { x: 10; y: 0; width: 100; height: 100; radius: 50; color: Theme.animLampGlow; opacity: 0.25 * scene.night }
                Rectangle { x: 30; y: 10; width: 60; height: 60; radius: 30; color: Theme.animLampLit; opacity: 0.4 * scene.night }
            }
        }
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
