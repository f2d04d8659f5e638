import QtQuick
import RoadKiosk.Stage

// Where the display comes to rest after a section without photos: a friendly
// word that they are not here yet, and the way home or out.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // The ids of the footer's controls, from the screen's row.
    property string homeId: ""
    property string exitId: ""

    title: "FOTO RUAS JALAN"
    subtitle: "Dokumentasi foto ruas jalan nasional"

    InfoPlaceholderIcon {
        x: (screen.width - width) / 2
        y: 440
        kind: "photo"
    }

    Text {
        x: Theme.margin
        y: 800
        width: screen.width - 2 * Theme.margin
        text: "Foto ruas ini belum tersedia"
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.titleSize
        font.bold: true
        color: Theme.primary
    }

    Text {
        x: 80
        y: 910
        width: screen.width - 160
        text: "Foto untuk ruas jalan ini sedang kami siapkan. Terima kasih atas kesabaran Anda."
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        color: Theme.text
        lineHeight: 1.15
    }

    Rectangle {
        x: 80
        y: 1160
        width: screen.width - 160
        height: 250
        radius: 20
        color: Theme.surface
        border.width: 2
        border.color: Theme.line

        Column {
            anchors.centerIn: parent
            width: parent.width - 80
            spacing: 22

            Text {
                width: parent.width
                text: "Sentuh BERANDA untuk kembali ke menu utama dan memilih ruas, peta atau data kondisi jalan lainnya."
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.text
            }
            Text {
                width: parent.width
                text: "Sentuh KELUAR untuk menutup aplikasi."
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.mutedText
            }
        }
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
