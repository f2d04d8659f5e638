import QtQuick
import RoadKiosk.Stage

// One row of a survey table: a caption, then a pair of figures (length in m, share in %) in fixed
// columns, so rows of different tables align. SectionConditionRow adds the second survey's pair.
Rectangle {
    id: row

    property string caption: ""
    // A small colour key before the caption; transparent for none.
    property color key: "transparent"
    property bool strong: false
    property bool shaded: false
    // What the screen reader names each figure by.
    property alias firstLengthCaption: firstLength.caption
    property alias firstShareCaption: firstShare.caption

    property alias firstLengthId: firstLength.objectName
    property alias firstShareId: firstShare.objectName
    property alias firstLengthText: firstLength.text
    property alias firstShareText: firstShare.text

    // The columns are fixed: the caption 300 wide, then each figure's column 161 (the figure 141
    // of it), so that rows of different tables align; plain numbers, no bindings to make.
    width: 622
    height: 58
    radius: 8
    color: shaded ? Theme.background : "transparent"

    Rectangle {
        x: 12; y: 18
        width: 22; height: 22
        radius: 4
        color: row.key
        visible: row.key.a > 0
    }
    Text {
        x: row.key.a > 0 ? 46 : 12
        width: 300 - x - 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.caption
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        font.bold: row.strong
        color: Theme.text
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.captionSize
    }

    SectionFigure {
        id: firstLength
        x: 300
        width: 141; height: 58
        font.bold: row.strong
    }
    SectionFigure {
        id: firstShare
        x: 461
        width: 141; height: 58
        font.bold: row.strong
    }
}
