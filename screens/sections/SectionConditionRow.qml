import QtQuick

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

    width: 944

    SectionFigure {
        id: secondLength
        x: 622
        width: 141; height: 58
        font.bold: row.strong
    }
    SectionFigure {
        id: secondShare
        x: 783
        width: 141; height: 58
        font.bold: row.strong
    }
}
