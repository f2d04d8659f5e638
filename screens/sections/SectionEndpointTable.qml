import QtQuick
import RoadKiosk.Stage

// Start and end of a section side by side: station (optional), point and
// coordinates. Compact enough to sit above a picture; the values describe
// themselves ("STA 0+000", "S 01° ..."), so the columns carry the headings.
Rectangle {
    id: table

    // The screen whose fields these are: it names them and gives their ids.
    required property ScreenFrame frame
    property bool showStations: false
    property alias stationStartText: stationStart.text
    property alias stationEndText: stationEnd.text
    property alias pointStartText: pointStart.text
    property alias pointEndText: pointEnd.text
    property alias coordStartText: coordStart.text
    property alias coordEndText: coordEnd.text
    property alias coordStartAccessibleName: coordStart.accessibleName
    property alias coordStartAccessibleDescription: coordStart.accessibleDescription
    property int valueSize: 36

    readonly property int lineHeight: Math.ceil(valueSize * 1.18)
    readonly property int columnWidth: (width - 3 * 24) / 2
    readonly property int startX: 24
    readonly property int endX: startX + columnWidth + 24
    readonly property int stationY: 48
    readonly property int pointY: showStations ? stationY + lineHeight + 8 : stationY
    // Room for a description of two lines that wraps once more at the smallest size.
    readonly property int pointHeight: 2 * lineHeight + 20
    readonly property int coordY: pointY + pointHeight + 8

    implicitHeight: coordY + 2 * lineHeight + 10
    radius: 16
    color: Theme.surface
    border.width: 2
    border.color: Theme.line

    // Inline components stay free of the enclosing ids; instances size them.
    component ColumnHeading: Text {
        y: 10
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        font.bold: true
        font.letterSpacing: 1
        color: Theme.primary
        elide: Text.ElideRight
    }
    // The field's own defaults shrink a long value to fit, then end it in an ellipsis.
    component Value: KioskField {
        text: "-"
    }

    ColumnHeading { x: table.startX; width: table.columnWidth; text: "TITIK AWAL" }
    ColumnHeading { x: table.endX; width: table.columnWidth; text: "TITIK AKHIR" }

    // A quiet divider between the two ends.
    Rectangle {
        x: table.endX - 13; y: 12
        width: 2; height: table.height - 24
        color: Theme.line
    }

    Value {
        id: stationStart
        objectName: table.frame.fieldId("staawal")
        caption: table.frame.fieldCaption("staawal")
        maximumLineCount: 1
        x: table.startX; y: table.stationY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: table.lineHeight
        visible: table.showStations
    }
    Value {
        id: stationEnd
        objectName: table.frame.fieldId("staakhir")
        caption: table.frame.fieldCaption("staakhir")
        maximumLineCount: 1
        x: table.endX; y: table.stationY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: table.lineHeight
        visible: table.showStations
    }

    Value {
        id: pointStart
        objectName: table.frame.fieldId("titikawal")
        caption: table.frame.fieldCaption("titikawal")
        x: table.startX; y: table.pointY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: table.pointHeight
    }
    Value {
        id: pointEnd
        objectName: table.frame.fieldId("titikakhir")
        caption: table.frame.fieldCaption("titikakhir")
        x: table.endX; y: table.pointY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: table.pointHeight
    }

    // Coordinates arrive as two lines: latitude above longitude.
    Value {
        id: coordStart
        objectName: table.frame.fieldId("gpsawal")
        caption: table.frame.fieldCaption("gpsawal")
        maximumLineCount: 2
        x: table.startX; y: table.coordY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: 2 * table.lineHeight
    }
    Value {
        id: coordEnd
        objectName: table.frame.fieldId("gpsakhir")
        caption: table.frame.fieldCaption("gpsakhir")
        description: "Lintang di atas, bujur di bawah"
        maximumLineCount: 2
        x: table.endX; y: table.coordY
        width: table.columnWidth
        font.pixelSize: table.valueSize
        height: 2 * table.lineHeight
    }
}
