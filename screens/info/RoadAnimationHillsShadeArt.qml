import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// The far hills' outline in navy, which the animation fades in at night over the hills: drawn
// once into an image (StaticArt).
Item {
    id: art

    height: 280

    // Placed in the scene's coordinates, of which this art shows the band from 640 down.
    Item {
        y: -640
        width: art.width
        height: 920

        Shape {
            width: art.width; height: 920
            ShapePath {
                fillColor: Theme.animNightShade
                strokeColor: "transparent"
                startX: 0; startY: 920
                PathLine { x: 0; y: 770 }
                PathQuad { x: 330; y: 760; controlX: 160; controlY: 660 }
                PathQuad { x: 640; y: 800; controlX: 500; controlY: 700 }
                PathQuad { x: art.width; y: 740; controlX: 860; controlY: 640 }
                PathLine { x: art.width; y: 920 }
                PathLine { x: 0; y: 920 }
            }
        }
    }
}
