import QtQuick

// The page switches of a list, in one place on every list: SEBELUMNYA on the left, the page and
// its count in the middle, BERIKUTNYA on the right, just above the footer. Where the chain ends
// the switch has no control and its place stays empty.
Item {
    id: switches

    property string previousId: ""
    property string nextId: ""
    property int page: 1
    property int pages: 1
    // What the page holds, under its number; empty for nothing.
    property string detail: ""

    x: 0; y: 1580
    width: parent ? parent.width : 0
    height: 120

    KioskButton {
        visible: switches.previousId !== ""
        enabled: visible
        objectName: switches.previousId
        x: Theme.margin
        width: 320; height: switches.height
        text: "SEBELUMNYA"
        kind: "back"
    }
    Column {
        x: Theme.margin + 320 + 10
        width: switches.width - 2 * (Theme.margin + 320 + 10)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            width: parent.width
            text: "Halaman " + switches.page + " dari " + switches.pages
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.text
            // Read with the range below it: "Halaman 2 dari 7, RUAS 008 - 014".
            Accessible.role: Accessible.StaticText
            Accessible.name: switches.detail !== "" ? text + ", " + switches.detail : text
        }
        Text {
            width: parent.width
            visible: switches.detail !== ""
            text: switches.detail
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.captionSize
            color: Theme.mutedText
            elide: Text.ElideRight
        }
    }
    KioskButton {
        visible: switches.nextId !== ""
        enabled: visible
        objectName: switches.nextId
        x: switches.width - Theme.margin - width
        width: 320; height: switches.height
        text: "BERIKUTNYA"
        kind: "next"
    }
}
