import QtQuick
import RoadKiosk.Stage

// One row of a survey table: a caption, then up to two pairs of figures
// (length in m, share in %) in fixed columns, so rows of different tables align.
Rectangle {
    id: row

    property string caption: ""
    // A small colour key before the caption; transparent for none.
    property color key: "transparent"
    property bool strong: false
    property bool shaded: false
    property bool showSecondPair: true
    // The surveys of the two pairs, for the screen reader; a row of one pair names none.
    property var pairNames: ["RCS", "NASRAA"]
    readonly property string firstPrefix: row.caption + (row.showSecondPair ? " " + row.pairNames[0] : "")
    readonly property string secondPrefix: row.caption + " " + row.pairNames[1]

    property alias firstLengthId: firstLength.objectName
    property alias firstShareId: firstShare.objectName
    property alias secondLengthId: secondLength.objectName
    property alias secondShareId: secondShare.objectName
    property alias firstLengthText: firstLength.text
    property alias firstShareText: firstShare.text
    property alias secondLengthText: secondLength.text
    property alias secondShareText: secondShare.text

    readonly property int labelWidth: 300
    readonly property int valueWidth: 161

    width: labelWidth + (showSecondPair ? 4 : 2) * valueWidth
    height: 58
    radius: 8
    color: shaded ? Theme.background : "transparent"

    Rectangle {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 22; height: 22
        radius: 4
        color: row.key
        visible: row.key.a > 0
    }
    Text {
        x: row.key.a > 0 ? 46 : 12
        width: row.labelWidth - x - 8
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

    // Inline components stay free of the enclosing ids; instances size them.
    component Figure: KioskField {
        text: "-"
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.captionSize
        elide: Text.ElideRight
    }

    Figure {
        id: firstLength
        caption: row.firstPrefix + " (m)"
        x: row.labelWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
    }
    Figure {
        id: firstShare
        caption: row.firstPrefix + " (%)"
        x: row.labelWidth + row.valueWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
    }
    Figure {
        id: secondLength
        caption: row.secondPrefix + " (m)"
        x: row.labelWidth + 2 * row.valueWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
        visible: row.showSecondPair
    }
    Figure {
        id: secondShare
        caption: row.secondPrefix + " (%)"
        x: row.labelWidth + 3 * row.valueWidth
        width: row.valueWidth - 20
        height: row.height
        font.bold: row.strong
        visible: row.showSecondPair
    }
}
