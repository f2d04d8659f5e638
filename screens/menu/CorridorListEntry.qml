import QtQuick
import RoadKiosk.Stage

// One section entry of a corridor list page, standing in list slot `slot`.
// Slots past the page's last entry stay hidden and carry no id. Entries fill
// the first column top to bottom, then the second.
KioskButton {
    id: entry

    property int slot: 0
    property var entries: []

    readonly property bool used: slot < entries.length
    readonly property int columns: entries.length > 12 ? 2 : 1
    readonly property int rows: Math.max(1, Math.ceil(entries.length / columns))
    readonly property real pitch: Math.min(columns === 1 ? 190 : 170, 1300 / rows)

    visible: used
    enabled: used
    objectName: used ? entries[slot].id : ""
    // The code leads the name on its line; in two columns the name wraps after it.
    text: !used ? "" : entries[slot].code + "  " + entries[slot].name

    x: Theme.margin + Math.floor(slot / rows) * 510
    y: 276 + (slot % rows) * pitch
    width: columns === 2 ? 490 : 1000
    height: pitch - 16
    // Twenty entries on a page leave three short lines for the longest names.
    smallestTextSize: 26
}
