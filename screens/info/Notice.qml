import QtQuick
import RoadKiosk.Stage

// The short notice shown while the display passes over a section's missing
// photo, map or survey screen, on its way to where it comes to rest. It tells
// the visitor what is missing and what they see next. It is made afresh on
// every frame of that advance, so it stays still and light: no animation, and
// the same picture on every position of one kind.
ScreenFrame {
    id: screen

    // "photo" | "map" | "survey"
    property string kind: ""

    state: kind
    title: "INFORMASI RUAS"
    subtitle: "Mohon tunggu sebentar"

    states: [
        State {
            name: "photo"
            PropertyChanges { target: screen; title: "FOTO RUAS" }
            PropertyChanges { target: heading; text: "Foto untuk ruas ini belum tersedia" }
            PropertyChanges { target: next; text: "Anda dapat memilih ruas lain dari menu utama\u00A0..." }
        },
        State {
            name: "map"
            PropertyChanges { target: screen; title: "PETA RUAS" }
            PropertyChanges { target: heading; text: "Peta untuk ruas ini belum tersedia" }
            PropertyChanges { target: next; text: "Sebagai gantinya, berikut peta jaringan jalan nasional\u00A0..." }
        },
        State {
            name: "survey"
            PropertyChanges { target: screen; title: "DATA SURVEI RUAS" }
            PropertyChanges { target: heading; text: "Data survei untuk ruas ini belum tersedia" }
            PropertyChanges { target: next; text: "Sebagai gantinya, berikut ringkasan kondisi jalan nasional\u00A0..." }
        }
    ]

    InfoPlaceholderIcon {
        x: (screen.width - width) / 2
        y: 470
        kind: screen.kind
    }

    Text {
        id: heading
        x: Theme.margin
        y: 830
        width: screen.width - 2 * Theme.margin
        text: "Informasi untuk ruas ini belum tersedia"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.titleSize
        font.bold: true
        color: Theme.primary
        lineHeight: 1.1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        x: (screen.width - width) / 2
        y: 1060
        width: 160
        height: 8
        radius: 4
        color: Theme.accent
    }

    Text {
        id: next
        x: Theme.margin
        y: 1110
        width: screen.width - 2 * Theme.margin
        text: "Sebentar lagi layar berikutnya tampil\u00A0..."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.headingSize
        color: Theme.text
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
