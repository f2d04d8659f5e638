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
    property int lines: 1
    property int valueSize: Theme.valueSize
    property bool strong: false
    property color valueColour: Theme.text
    property int alignment: Text.AlignLeft

    // DejaVu Sans sets a line at about 1.17 times the pixel size.
    readonly property int lineHeight: Math.ceil(valueSize * 1.18)

    implicitHeight: label.height + 6 + value.height

    FieldCaption {
        id: label
        width: box.width
        text: box.caption
        horizontalAlignment: box.alignment
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    KioskField {
        id: value
        caption: box.caption
        maximumLineCount: box.lines
        y: label.height + 6
        width: box.width
        height: box.lineHeight * box.lines
        text: "-"
        font.pixelSize: box.valueSize
        font.bold: box.strong
        color: box.valueColour
        horizontalAlignment: box.alignment
        verticalAlignment: Text.AlignTop
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.captionSize
        elide: Text.ElideRight
    }
}
