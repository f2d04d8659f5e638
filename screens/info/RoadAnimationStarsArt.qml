pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The animation's stars, which it fades in at night as one: drawn once into an image (StaticArt).
Item {
    height: 660

    Repeater {
        model: [Qt.point(60, 80), Qt.point(180, 220), Qt.point(300, 60), Qt.point(420, 300),
            Qt.point(520, 140), Qt.point(640, 40), Qt.point(700, 260), Qt.point(820, 120),
            Qt.point(940, 320), Qt.point(1010, 60), Qt.point(120, 420), Qt.point(360, 480),
            Qt.point(600, 420), Qt.point(880, 500), Qt.point(240, 600), Qt.point(980, 640),
            Qt.point(760, 600), Qt.point(470, 620)]
        Rectangle {
            required property int index
            required property var modelData
            x: modelData.x; y: modelData.y
            width: index % 3 === 0 ? 8 : 5
            height: width
            radius: width / 2
            color: Theme.animStar
        }
    }
}
