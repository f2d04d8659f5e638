pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The town's windows, lit, which the animation fades in at night as one: drawn once into an image
// (StaticArt).
Item {
    height: 160

    // Placed in the scene's coordinates, of which this art shows the band from 760 down.
    Item {
        y: -760

        Repeater {
            // The town's buildings, as the animation stands them on the far side of the valley.
            model: [
                { x: 740, w: 70, h: 110 }, { x: 816, w: 56, h: 160 }, { x: 878, w: 80, h: 90 },
                { x: 964, w: 60, h: 130 }, { x: 60, w: 64, h: 100 }, { x: 130, w: 50, h: 140 }
            ]
            Column {
                id: windows
                required property var modelData
                x: modelData.x + 12
                y: 920 - modelData.h + 14
                spacing: 14
                Repeater {
                    model: Math.floor((windows.modelData.h - 20) / 30)
                    Row {
                        id: storey
                        required property int index
                        spacing: 12
                        Rectangle { width: 14; height: 14; color: Theme.animLitWindow }
                        Rectangle { width: 14; height: 14; color: storey.index % 2 ? Theme.animLitWindow : "transparent" }
                    }
                }
            }
        }
    }
}
