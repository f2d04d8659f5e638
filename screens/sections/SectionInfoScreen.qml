import QtQuick
import RoadKiosk.Stage

// The data sheet of one road section: sixteen values of its record, then the
// ways on to its photos, map and survey, and out to the list, home or exit.
ScreenFrame {
    id: screen

    property string code: ""

    showHeader: false

    SectionTitleBand {
        heading: "DATA RUAS"
        nameFieldId: "T4R" + screen.code
        numberFieldId: "T4N" + screen.code
    }

    SectionSheetCard {
        x: Theme.margin; y: 232
        width: 1000; height: 226
        heading: "LOKASI RUAS"

        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: "Lintas"
            fieldId: "T4L" + screen.code
            lines: 2
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: "Kabupaten/Kota"
            fieldId: "T4KK" + screen.code
            lines: 2
        }
    }

    SectionSheetCard {
        x: Theme.margin; y: 490
        width: 1000; height: 286
        heading: "KILOMETER DAN PANJANG"

        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: "KM Awal"
            fieldId: "T4K" + screen.code + "A"
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: "KM Akhir"
            fieldId: "T4K" + screen.code + "B"
        }
        SectionValueBox {
            x: 28; y: 174; width: 452
            caption: "Panjang (km)"
            fieldId: "T4P" + screen.code + "A"
        }
        SectionValueBox {
            x: 520; y: 174; width: 452
            caption: "Panjang Survei (km)"
            fieldId: "T4P" + screen.code + "B"
        }
    }

    SectionSheetCard {
        x: Theme.margin; y: 808
        width: 1000; height: 430
        heading: "TITIK AWAL DAN TITIK AKHIR"

        // A point description may hold a line break and still wrap once more.
        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: "Titik Awal"
            fieldId: "T4A" + screen.code + "A"
            lines: 3
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: "Titik Akhir"
            fieldId: "T4A" + screen.code + "B"
            lines: 3
        }
        // Coordinates arrive as two lines: latitude above longitude.
        SectionValueBox {
            x: 28; y: 272; width: 452
            caption: "Koordinat Awal"
            fieldId: "T4G" + screen.code + "A"
            lines: 2
            accessibleName: "Koordinat titik awal"
            accessibleDescription: "Lintang di atas, bujur di bawah"
        }
        SectionValueBox {
            x: 520; y: 272; width: 452
            caption: "Koordinat Akhir"
            fieldId: "T4G" + screen.code + "B"
            lines: 2
        }
    }

    SectionSheetCard {
        x: Theme.margin; y: 1270
        width: 1000; height: 180
        heading: "KLASIFIKASI JALAN"

        SectionValueBox {
            x: 28; y: 66; width: 212
            caption: "Tipe Jalan"
            fieldId: "T4T" + screen.code
        }
        SectionValueBox {
            x: 268; y: 66; width: 212
            caption: "Status"
            fieldId: "T4S" + screen.code
        }
        SectionValueBox {
            x: 520; y: 66; width: 212
            caption: "Fungsi"
            fieldId: "T4F" + screen.code
        }
        SectionValueBox {
            x: 760; y: 66; width: 212
            caption: "MST"
            fieldId: "T4M" + screen.code
        }
    }

    // The section's own pages sit just above the footer, on the same band colour,
    // so all six buttons read as one panel along the bottom.
    Rectangle {
        x: 0; y: 1500
        width: 1080; height: 200
        color: Theme.surfaceAlt

        Rectangle {
            x: 0; y: 0
            width: parent.width; height: 2
            color: Theme.line
        }
        FieldCaption {
            x: Theme.margin; y: 14
            width: 1000
            text: "Lihat juga"
            maximumLineCount: 1
        }
    }

    KioskButton {
        objectName: "BTFT4" + screen.code
        x: Theme.margin; y: 1560
        width: 312
        text: "FOTO"
    }
    KioskButton {
        objectName: "BTPT4" + screen.code
        x: 384; y: 1560
        width: 312
        text: "PETA"
    }
    KioskButton {
        objectName: "BTS4" + screen.code
        x: 728; y: 1560
        width: 312
        text: "SURVEI"
    }

    KioskButton {
        objectName: "F" + screen.code
        x: Theme.margin; y: 1750
        width: 312
        text: "KEMBALI"
        kind: "back"
    }
    KioskButton {
        objectName: "BTH" + screen.code
        x: 384; y: 1750
        width: 312
        text: "BERANDA"
        kind: "home"
    }
    KioskButton {
        objectName: "BTX" + screen.code
        x: 728; y: 1750
        width: 312
        text: "KELUAR"
        kind: "exit"
    }
}
