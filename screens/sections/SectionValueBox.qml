import QtQuick
import RoadKiosk.Stage

// A captioned value of a data sheet: the caption above, the field below with a
// fixed room of `lines` lines. A longer value shrinks to fit its room instead
// of running into its neighbours.
Item {
    id: box

    property string caption: ""
    property alias fieldId: value.objectName
    property alias text: value.text
    property alias accessibleName: value.accessibleName
    property alias accessibleDescription: value.accessibleDescription
    property alias description: value.description
    property alias lines: value.maximumLineCount
    property alias strong: value.font.bold
    property alias valueColour: value.color

    FieldCaption {
        id: label
        width: box.width
        text: box.caption
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    // The field's own defaults do the rest: the value size, shrinking to fit, then an ellipsis.
    // DejaVu Sans sets a line at about 1.17 times the pixel size: 48 for the value size of 40.
    KioskField {
        id: value
        caption: box.caption
        maximumLineCount: 1
        y: label.height + 6
        width: box.width
        height: 48 * maximumLineCount
        text: "-"
    }
}
