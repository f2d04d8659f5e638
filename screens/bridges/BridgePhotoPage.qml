pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// One of the three photo pages of a bridge. The two photos are drawn by the
// stage on its picture layer, over the two frames below; this content only
// names the views and carries the page's own controls.
ScreenFrame {
    id: screen

    // What the page's row gives: the frames of its photos (x, y, width, height and the view each
    // shows) and the lines above them, its tab (place and caption), the switches to the other pages
    // (id, caption and tab each), the ids of its footer's controls ("" for none) and, where its
    // footer has none, a hint where they are.
    property var pictures: []
    property string heading: ""
    property string note: ""
    property string hint: ""
    property int tab: 0
    property string tabCaption: ""
    property var switches: []
    property string backId: ""
    property string exitId: ""

    title: "FOTO JEMBATAN"

    // Bridge number and name, where the page has these fields.
    Repeater {
        model: screen.fields.length > 0 ? [screen.fields] : []

        Column {
            id: identity
            required property var modelData
            x: Theme.margin; y: 250
            width: 1000
            spacing: 6

            KioskField {
                objectName: screen.fieldId("nomorjbt")
                width: parent.width
                caption: screen.fieldCaption("nomorjbt")
                maximumLineCount: 1
                text: "-"
                font.bold: true
                color: Theme.mutedText
            }
            KioskField {
                objectName: screen.fieldId("namajbt")
                width: parent.width
                caption: screen.fieldCaption("namajbt")
                text: "-"
                font.pixelSize: 48
                font.bold: true
                color: Theme.primary
                maximumLineCount: 2
            }
        }
    }

    // What the page shows (pages b and c, which carry no fields).
    Column {
        x: Theme.margin; y: 226
        width: 1000
        spacing: 10
        Text {
            width: parent.width
            text: screen.heading
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headingSize
            font.bold: true
            color: Theme.primary
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: screen.note
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            color: Theme.mutedText
            wrapMode: Text.WordWrap
        }
    }

    // The two photo areas, upper and lower, each with its view named above it.
    // The frame shows only where a photo is missing.
    Repeater {
        model: screen.pictures

        Item {
            id: slot
            required property var modelData

            Row {
                x: Number(slot.modelData.x); y: Number(slot.modelData.y) - 62
                spacing: 14
                Rectangle {
                    width: 12; height: 44; radius: 4
                    color: Theme.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: slot.modelData.view
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.text
                }
            }

            PictureFrame {
                x: Number(slot.modelData.x) - 4; y: Number(slot.modelData.y) - 4
                width: Number(slot.modelData.width) + 8; height: Number(slot.modelData.height) + 8
                radius: 6
                border.width: 4
                label: "Foto tidak tersedia"
                labelSize: Theme.captionSize
                labelBold: false
                labelSpacing: 0
                shows: "Foto jembatan, " + slot.modelData.view
            }
        }
    }

    // Page tabs under the lower photo: the current page as a marked label,
    // the other two as buttons.
    Rectangle {
        x: Theme.margin + screen.tab * 340; y: 1570
        width: 320; height: Theme.buttonHeight
        radius: 16
        color: Theme.currentTab

        Rectangle {
            x: 0; y: parent.height - 12
            width: parent.width; height: 12
            radius: 6
            color: Theme.accent
        }
        Text {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: 22
            text: screen.tabCaption
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.text
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.captionSize
        }
    }

    Repeater {
        model: screen.switches

        KioskButton {
            required property var modelData
            objectName: modelData.id
            x: Theme.margin + Number(modelData.tab) * 340; y: 1570
            width: 320
            text: modelData.caption
        }
    }

    ScreenFooter {
        backId: screen.backId
        exitId: screen.exitId
    }

    Text {
        x: Theme.margin; y: 1750
        width: 1000; height: Theme.buttonHeight
        text: screen.hint
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }
}
