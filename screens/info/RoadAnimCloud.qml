import QtQuick
import RoadKiosk.Stage

// A cloud drifting across the sky, endlessly, starting `phase` of the way along.
Item {
    id: cloud

    property real fromX: -360
    property real toX: 1120
    property real phase: 0
    property int period: 60000

    width: 300
    height: 110
    // Faded, its overlapping puffs fade as a whole.
    layer.enabled: opacity < 1

    SequentialAnimation on x {
        loops: Animation.Infinite
        running: cloud.visible
        NumberAnimation {
            from: cloud.fromX + (cloud.toX - cloud.fromX) * cloud.phase
            to: cloud.toX
            duration: cloud.period * (1 - cloud.phase)
        }
        NumberAnimation {
            from: cloud.fromX
            to: cloud.fromX + (cloud.toX - cloud.fromX) * cloud.phase
            duration: cloud.period * cloud.phase
        }
    }

    Rectangle { x: 0; y: 50; width: 300; height: 60; radius: 30; color: Theme.animCloud }
    Rectangle { x: 50; y: 18; width: 110; height: 90; radius: 45; color: Theme.animCloud }
    Rectangle { x: 130; y: 0; width: 120; height: 108; radius: 54; color: Theme.animCloud }
}
