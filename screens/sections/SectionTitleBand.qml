import QtQuick
import RoadKiosk.Stage

// The top band of every section screen: the section's name large on the left,
// its link number and the kind of screen on the right.
Rectangle {
    id: band

    // What this screen shows of the section ("DATA RUAS", "FOTO RUAS", ...).
    property string heading: ""
    // The screen whose name and number fields these are.
    required property ScreenFrame frame
    property alias nameText: name.text
    property alias numberText: number.text

    x: 0; y: 0
    width: frame.width
    height: 200
    color: Theme.primary

    FieldCaption {
        x: Theme.margin; y: 20
        width: 680
        text: band.frame.fieldCaption("namaruas")
        color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.8)
        maximumLineCount: 1
    }
    KioskField {
        id: name
        objectName: band.frame.fieldId("namaruas")
        caption: band.frame.fieldCaption("namaruas")
        // A screen reader starts on the section's name, then hears which of its screens this is.
        focusOnEntry: true
        description: band.heading
        maximumLineCount: 2
        x: Theme.margin; y: 58
        width: 680; height: 112
        text: "-"
        font.pixelSize: 46
        font.bold: true
        color: Theme.onPrimary
        minimumPixelSize: 32
    }

    Rectangle {
        x: 760; y: 22
        width: 280; height: 44
        radius: 22
        color: Theme.accent

        ScreenTitle {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: band.heading
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 26
            font.bold: true
            color: Theme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 20
            elide: Text.ElideRight
        }
    }
    FieldCaption {
        x: 760; y: 80
        width: 280
        text: band.frame.fieldCaption("nolink")
        color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.8)
        horizontalAlignment: Text.AlignRight
        maximumLineCount: 1
    }
    KioskField {
        id: number
        objectName: band.frame.fieldId("nolink")
        caption: band.frame.fieldCaption("nolink")
        maximumLineCount: 1
        x: 760; y: 116
        width: 280; height: 56
        text: "-"
        font.pixelSize: 46
        font.bold: true
        color: Theme.onPrimary
        horizontalAlignment: Text.AlignRight
    }

    // Amber road edge, as on the other screens' headers.
    Rectangle {
        x: 0; y: band.height - 10
        width: band.width
        height: 10
        color: Theme.accent
    }
}
