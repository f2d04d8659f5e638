import QtQuick
import RoadKiosk.Stage

// A row of the condition table: the first survey's pair of figures, then the second's in the
// next two columns.
SectionFigureRow {
    id: row

    property alias secondLengthCaption: secondLength.caption
    property alias secondShareCaption: secondShare.caption
    property alias secondLengthId: secondLength.objectName
    property alias secondShareId: secondShare.objectName
    property alias secondLengthText: secondLength.text
    property alias secondShareText: secondShare.text

    width: labelWidth + 4 * valueWidth

    SectionFigure {
        id: secondLength
        x: row.labelWidth + 2 * row.valueWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
    }
    SectionFigure {
        id: secondShare
        x: row.labelWidth + 3 * row.valueWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
    }
}
