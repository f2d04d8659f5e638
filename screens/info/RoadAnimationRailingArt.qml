pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The railing on the near edge of the bridge's deck: drawn once into an image (StaticArt).
Item {
    height: 12

    Rectangle { x: 150; y: 0; width: 780; height: 6; color: Theme.animRailing }
    Repeater {
        model: 20
        Rectangle { required property int index; x: 150 + index * 40; y: 0; width: 5; height: 12; color: Theme.animRailing }
    }
}
