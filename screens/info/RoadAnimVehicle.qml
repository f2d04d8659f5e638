pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// A side-view vehicle that drives endlessly from fromX to toX. `phase` (0..1)
// says how far along its trip it starts, so vehicles of one lane sharing one
// period keep their spacing for ever. Drawn facing right; facingLeft mirrors it.
Item {
    id: vehicle

    // "car" | "bus" | "truck"
    property string kind: "car"
    property color bodyColour: Theme.animCarRed
    property bool facingLeft: false
    property real night: 0
    property real fromX: -320
    property real toX: 1400
    property real phase: 0
    property int period: 9000

    width: kind === "bus" ? 280 : kind === "truck" ? 260 : 170
    height: kind === "car" ? 72 : 102
    transform: Scale { origin.x: vehicle.width / 2; xScale: vehicle.facingLeft ? -1 : 1 }

    SequentialAnimation on x {
        loops: Animation.Infinite
        running: vehicle.visible
        NumberAnimation {
            from: vehicle.fromX + (vehicle.toX - vehicle.fromX) * vehicle.phase
            to: vehicle.toX
            duration: vehicle.period * (1 - vehicle.phase)
        }
        NumberAnimation {
            from: vehicle.fromX
            to: vehicle.fromX + (vehicle.toX - vehicle.fromX) * vehicle.phase
            duration: vehicle.period * vehicle.phase
        }
    }

    // Headlight beam, only seen after dark.
    Shape {
        x: vehicle.width - 6
        y: vehicle.height - 62
        width: 170
        height: 60
        opacity: 0.55 * vehicle.night
        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 170; y2: 0
                GradientStop { position: 0; color: Theme.vehicleBeam }
                GradientStop { position: 1; color: Theme.vehicleBeamFaded }
            }
            startX: 0; startY: 14
            PathLine { x: 170; y: 0 }
            PathLine { x: 170; y: 60 }
            PathLine { x: 0; y: 28 }
            PathLine { x: 0; y: 14 }
        }
    }

    // Car
    Item {
        anchors.fill: parent
        visible: vehicle.kind === "car"
        Rectangle { x: 34; y: 2; width: 96; height: 40; radius: 16; color: vehicle.bodyColour }
        Rectangle { x: 44; y: 10; width: 36; height: 22; radius: 5; color: Theme.vehicleGlass }
        Rectangle { x: 86; y: 10; width: 34; height: 22; radius: 5; color: Theme.vehicleGlass }
        Rectangle { x: 0; y: 28; width: 170; height: 30; radius: 12; color: vehicle.bodyColour }
        Rectangle { x: 0; y: 44; width: 170; height: 4; color: Theme.vehicleShadow }
        Rectangle { x: 160; y: 32; width: 10; height: 10; radius: 3; color: Theme.vehicleHeadlamp }
        Rectangle { x: 0; y: 32; width: 8; height: 10; radius: 3; color: Theme.vehicleTailLamp }
    }

    // Bus
    Item {
        anchors.fill: parent
        visible: vehicle.kind === "bus"
        Rectangle { x: 0; y: 0; width: 280; height: 86; radius: 14; color: vehicle.bodyColour }
        Rectangle { x: 0; y: 56; width: 280; height: 8; color: Theme.vehicleStripe; opacity: 0.8 }
        Repeater {
            model: 5
            Rectangle { required property int index; x: 14 + index * 46; y: 12; width: 38; height: 34; radius: 5; color: Theme.vehicleGlass }
        }
        Rectangle { x: 246; y: 12; width: 26; height: 56; radius: 5; color: Theme.vehicleGlass }
        Rectangle { x: 270; y: 66; width: 10; height: 12; radius: 3; color: Theme.vehicleHeadlamp }
        Rectangle { x: 0; y: 66; width: 8; height: 12; radius: 3; color: Theme.vehicleTailLamp }
    }

    // Truck
    Item {
        anchors.fill: parent
        visible: vehicle.kind === "truck"
        Rectangle { x: 0; y: 0; width: 182; height: 80; radius: 6; color: vehicle.bodyColour }
        Rectangle { x: 10; y: 10; width: 162; height: 60; radius: 4; color: "transparent"; border.width: 3; border.color: Theme.vehicleOutline }
        Rectangle { x: 188; y: 24; width: 72; height: 60; radius: 10; color: Theme.vehicleCab }
        Rectangle { x: 222; y: 32; width: 30; height: 24; radius: 4; color: Theme.vehicleGlass }
        Rectangle { x: 0; y: 76; width: 260; height: 12; color: Theme.vehicleChassis }
        Rectangle { x: 252; y: 62; width: 8; height: 12; radius: 3; color: Theme.vehicleHeadlamp }
        Rectangle { x: 0; y: 62; width: 8; height: 12; radius: 3; color: Theme.vehicleTailLamp }
    }

    Repeater {
        // Wheel centres along the vehicle, per kind.
        model: vehicle.kind === "bus" ? [56, 222]
             : vehicle.kind === "truck" ? [40, 142, 224]
             : [40, 130]

        Rectangle {
            x: modelData - width / 2
            y: vehicle.height - height
            required property var modelData
            width: vehicle.kind === "car" ? 30 : 34
            height: width
            radius: width / 2
            color: Theme.vehicleTyre

            Item {
                anchors.fill: parent
                RotationAnimation on rotation {
                    from: 0; to: 360
                    duration: 700
                    loops: Animation.Infinite
                    running: vehicle.visible
                }
                Rectangle { anchors.centerIn: parent; width: parent.width - 12; height: 4; color: Theme.vehicleHubSpoke }
                Rectangle { anchors.centerIn: parent; width: 4; height: parent.height - 12; color: Theme.vehicleHubSpoke }
            }
            Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: Theme.vehicleHub }
        }
    }
}
