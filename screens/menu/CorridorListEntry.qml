import QtQuick
import RoadKiosk.Stage

// One section entry of a corridor list page, the `index`-th of the page's `entries`.
// Entries fill the first column top to bottom, then the second.
KioskButton {
    id: entry

    required property int index
    required property var modelData
    property var entries: []

    readonly property int columns: entries.length > 12 ? 2 : 1
    readonly property int rows: Math.max(1, Math.ceil(entries.length / columns))
    readonly property real pitch: Math.min(columns === 1 ? 190 : 170, 1300 / rows)

    objectName: modelData.id
    // The code leads the name on its line; in two columns the name wraps after it.
    text: modelData.code + "  " + modelData.name

    x: Theme.margin + Math.floor(index / rows) * 510
    y: 276 + (index % rows) * pitch
    width: columns === 2 ? 490 : 1000
    // Twelve entries in one column close their gaps rather than go below a finger's 96 units.
    height: Math.max(pitch - 16, 96)
    // Twenty entries on a page leave three short lines for the longest names.
    smallestTextSize: 26
}
