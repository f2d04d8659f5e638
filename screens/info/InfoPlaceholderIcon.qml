import QtQuick
import RoadKiosk.Stage

// A large drawn symbol for "this is not here yet": a camera, a folded map or a
// bar chart, each with a small clock badge. Plain rectangles only, because the
// notice that uses it is made afresh on every frame of an advance.
Item {
    id: icon

    // "photo" | "map" | "survey"; anything else shows an info sign.
    property string kind: ""

    width: 360
    height: 280

    // Camera
    Item {
        anchors.fill: parent
        visible: icon.kind === "photo"
        Rectangle { x: 110; y: 20; width: 120; height: 60; radius: 14; color: Theme.primary }
        Rectangle { x: 20; y: 60; width: 300; height: 200; radius: 30; color: Theme.primary }
        Rectangle { x: 250; y: 84; width: 44; height: 22; radius: 6; color: Theme.placeholderGlint }
        Rectangle { x: 95; y: 85; width: 150; height: 150; radius: 75; color: Theme.surface }
        Rectangle { x: 115; y: 105; width: 110; height: 110; radius: 55; color: Theme.placeholderLens }
        Rectangle { x: 140; y: 125; width: 30; height: 30; radius: 15; color: Theme.placeholderGlint }
    }

    // Folded map with a pin
    Item {
        anchors.fill: parent
        visible: icon.kind === "map"
        Rectangle { x: 20; y: 40; width: 100; height: 220; color: Theme.placeholderMapShade; border.width: 4; border.color: Theme.primary }
        Rectangle { x: 116; y: 20; width: 100; height: 220; color: Theme.placeholderMapLight; border.width: 4; border.color: Theme.primary }
        Rectangle { x: 212; y: 40; width: 100; height: 220; color: Theme.placeholderMapShade; border.width: 4; border.color: Theme.primary }
        Rectangle { x: 30; y: 150; width: 280; height: 14; radius: 7; color: Theme.placeholderMapRoute; rotation: -18 }
        Rectangle { x: 160; y: 40; width: 90; height: 90; radius: 45; color: Theme.placeholderPin }
        Rectangle { x: 190; y: 70; width: 30; height: 30; radius: 15; color: Theme.placeholderPinHole }
        Rectangle { x: 186; y: 112; width: 38; height: 38; color: Theme.placeholderPin; rotation: 45 }
    }

    // Bar chart on a sheet
    Item {
        anchors.fill: parent
        visible: icon.kind === "survey"
        Rectangle { x: 40; y: 10; width: 260; height: 260; radius: 18; color: Theme.surface; border.width: 6; border.color: Theme.primary }
        Rectangle { x: 80; y: 150; width: 40; height: 80; color: Theme.conditionFills[0] }
        Rectangle { x: 140; y: 90; width: 40; height: 140; color: Theme.conditionFills[1] }
        Rectangle { x: 200; y: 120; width: 40; height: 110; color: Theme.conditionFills[2] }
        Rectangle { x: 70; y: 230; width: 190; height: 6; color: Theme.primary }
        Rectangle { x: 80; y: 50; width: 110; height: 10; radius: 5; color: Theme.placeholderGlint }
    }

    // Info sign, for a kind that has no symbol of its own
    Rectangle {
        visible: icon.kind !== "photo" && icon.kind !== "map" && icon.kind !== "survey"
        x: 50; y: 10
        width: 260; height: 260
        radius: 130
        color: Theme.primary
        Rectangle { x: 115; y: 50; width: 30; height: 30; radius: 15; color: Theme.onPrimary }
        Rectangle { x: 115; y: 100; width: 30; height: 110; radius: 8; color: Theme.onPrimary }
    }

    // Clock badge: "not yet".
    Rectangle {
        x: 250; y: 170
        width: 110; height: 110
        radius: 55
        color: Theme.accent
        border.width: 8
        border.color: Theme.background
        Rectangle { x: 51; y: 24; width: 8; height: 34; radius: 4; color: Theme.text }
        Rectangle { x: 51; y: 51; width: 30; height: 8; radius: 4; color: Theme.text }
        Rectangle { x: 47; y: 47; width: 16; height: 16; radius: 8; color: Theme.text }
    }
}
