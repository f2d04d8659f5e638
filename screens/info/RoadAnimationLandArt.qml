pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// The animation's ground, valley, river, arch bridge and road: they never change, so the stage
// draws them once into an image (StaticArt).
Item {
    id: art

    height: 600

    // Placed in the scene's coordinates, of which this art shows the band from 900 down.
    Item {
        y: -900
        width: art.width
        height: 1500

        // Ground, the valley and the river that flows towards the viewer.
        Rectangle { x: 0; y: 900; width: art.width; height: 600; color: Theme.animGround }
        Shape {
            width: art.width; height: 1500
            ShapePath {
                fillColor: Theme.animValley
                strokeColor: "transparent"
                startX: 170; startY: 1040
                PathLine { x: 910; y: 1040 }
                PathLine { x: 790; y: 1260 }
                PathLine { x: 290; y: 1260 }
                PathLine { x: 170; y: 1040 }
            }
            ShapePath {
                fillColor: Theme.animRiver
                strokeColor: "transparent"
                startX: 470; startY: 1060
                PathLine { x: 610; y: 1060 }
                PathLine { x: 790; y: 1260 }
                PathLine { x: art.width; y: 1500 }
                PathLine { x: 0; y: 1500 }
                PathLine { x: 290; y: 1260 }
                PathLine { x: 470; y: 1060 }
            }
        }

        // The arch bridge: arch ring, spandrel columns, piers and deck girder.
        Shape {
            width: art.width; height: 1500
            ShapePath {
                fillColor: "transparent"
                strokeColor: Theme.animBridgeStone
                strokeWidth: 26
                startX: 300; startY: 1250
                PathQuad { x: 780; y: 1250; controlX: 540; controlY: 870 }
            }
        }
        Repeater {
            // Column feet on the arch, from its left spring to its right one.
            // Each hangs from the deck (at 1064) down to its foot, h below.
            model: [{ x: 350, h: 114 }, { x: 410, h: 54 }, { x: 475, h: 16 },
                { x: 605, h: 16 }, { x: 670, h: 54 }, { x: 730, h: 114 }]
            Rectangle {
                required property var modelData
                x: modelData.x - 9
                y: 1064
                width: 18
                height: modelData.h
                color: Theme.animBridgeStone
            }
        }
        Rectangle { x: 262; y: 1228; width: 70; height: 50; color: Theme.animBridgePier }
        Rectangle { x: 748; y: 1228; width: 70; height: 50; color: Theme.animBridgePier }
        Rectangle { x: 150; y: 1040; width: 780; height: 30; color: Theme.animDeckGirder }

        // Road surface across the bridge and onto the banks.
        Rectangle { x: 0; y: 990; width: art.width; height: 52; color: Theme.animRoadSurface }
        Repeater {
            model: 14
            Rectangle { required property int index; x: index * 84 + 10; y: 1014; width: 44; height: 5; color: Theme.animLaneMark }
        }
    }
}
