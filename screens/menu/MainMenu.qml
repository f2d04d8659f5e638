pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The hub: six branches as large tiles, Exit in the footer.
ScreenFrame {
    id: menu
    keptBetweenVisits: true
    showHeader: false

    // What the menu's row gives: its entries (control id, caption, pictogram and note each) and
    // the ids of the emblem and of Exit.
    property var entries: []
    property string emblemId: ""
    property string exitId: ""

    // Hero band with the emblem and the kiosk's title.
    Rectangle {
        x: 0; y: 0
        width: parent.width; height: 470
        color: Theme.primary

        // Amber lane marks along the foot of the band.
        Row {
            x: 40; y: 440
            spacing: 40
            Repeater {
                model: 10
                Rectangle { width: 64; height: 12; radius: 6; color: Theme.accent }
            }
        }
    }

    RoadShieldLogo {
        objectName: menu.emblemId
        x: 60; y: 80
        width: 240; height: 276
    }

    ScreenTitle {
        x: 340; y: 120
        width: 700
        text: "JALAN NASIONAL"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 72
        font.bold: true
        color: Theme.onPrimary
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.titleSize
    }
    Text {
        x: 340; y: 222
        width: 700
        text: "Informasi Ruas dan Jembatan"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headingSize
        color: Theme.onPrimary
        wrapMode: Text.WordWrap
    }
    Text {
        x: 340; y: 290
        width: 700
        text: "Jaringan jalan nasional di wilayah provinsi"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.8)
        wrapMode: Text.WordWrap
    }

    Text {
        x: Theme.margin; y: 520
        width: 1000
        text: "Pilih menu"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headingSize
        font.bold: true
        color: Theme.text
    }

    // Two to a row, in the order of the menu's row.
    Grid {
        x: Theme.margin; y: 600
        columns: 2
        columnSpacing: 40
        rowSpacing: 30

        Repeater {
            model: menu.entries

            MainMenuTile {
                required property var modelData
                objectName: modelData.id
                text: modelData.caption
                pictogram: modelData.pictogram
                note: modelData.note
            }
        }
    }

    Text {
        x: Theme.margin; y: 1760
        width: 620; height: Theme.buttonHeight
        text: "Sentuh salah satu menu untuk melihat informasi."
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }

    ScreenFooter {
        exitId: menu.exitId
    }
}
