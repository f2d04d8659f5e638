import QtQuick
import RoadKiosk.Stage

// One figure of a survey table's row, right-aligned in its column; a long one shrinks, then ends
// in an ellipsis.
KioskField {
    text: "-"
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    fontSizeMode: Text.HorizontalFit
}
