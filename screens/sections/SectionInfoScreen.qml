import QtQuick
import RoadKiosk.Stage

// The data sheet of one road section: sixteen values of its record, then the
// ways on to its photos, map and survey, and out to the list, home or exit.
ScreenFrame {
    id: screen

    // The ids of the ways on to the section's photos, map and survey, and of the footer's controls.
    property string photosId: ""
    property string mapId: ""
    property string surveyId: ""
    property string backId: ""
    property string homeId: ""
    property string exitId: ""

    showHeader: false

    SectionTitleBand {
        heading: "DATA RUAS"
        frame: screen
    }

    Card {
        x: Theme.margin; y: 232
        width: 1000; height: 226
        heading: "LOKASI RUAS"

        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: screen.fieldCaption("lintas")
            fieldId: screen.fieldId("lintas")
            lines: 2
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: screen.fieldCaption("kota")
            fieldId: screen.fieldId("kota")
            lines: 2
        }
    }

    Card {
        x: Theme.margin; y: 490
        width: 1000; height: 286
        heading: "KILOMETER DAN PANJANG"

        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: screen.fieldCaption("kmawal")
            fieldId: screen.fieldId("kmawal")
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: screen.fieldCaption("kmakhir")
            fieldId: screen.fieldId("kmakhir")
        }
        SectionValueBox {
            x: 28; y: 174; width: 452
            caption: screen.fieldCaption("panjang")
            fieldId: screen.fieldId("panjang")
        }
        SectionValueBox {
            x: 520; y: 174; width: 452
            caption: screen.fieldCaption("panjangsurvey")
            fieldId: screen.fieldId("panjangsurvey")
        }
    }

    Card {
        x: Theme.margin; y: 808
        width: 1000; height: 430
        heading: "TITIK AWAL DAN TITIK AKHIR"

        // A point description may hold a line break and still wrap once more.
        SectionValueBox {
            x: 28; y: 66; width: 452
            caption: screen.fieldCaption("titikawal")
            fieldId: screen.fieldId("titikawal")
            lines: 3
        }
        SectionValueBox {
            x: 520; y: 66; width: 452
            caption: screen.fieldCaption("titikakhir")
            fieldId: screen.fieldId("titikakhir")
            lines: 3
        }
        // Coordinates arrive as two lines: latitude above longitude.
        SectionValueBox {
            x: 28; y: 272; width: 452
            caption: screen.fieldCaption("gpsawal")
            fieldId: screen.fieldId("gpsawal")
            lines: 2
            accessibleName: "Koordinat titik awal"
            accessibleDescription: "Lintang di atas, bujur di bawah"
        }
        SectionValueBox {
            x: 520; y: 272; width: 452
            caption: screen.fieldCaption("gpsakhir")
            fieldId: screen.fieldId("gpsakhir")
            lines: 2
            description: "Lintang di atas, bujur di bawah"
        }
    }

    Card {
        x: Theme.margin; y: 1270
        width: 1000; height: 180
        heading: "KLASIFIKASI JALAN"

        SectionValueBox {
            x: 28; y: 66; width: 212
            caption: screen.fieldCaption("tipe")
            fieldId: screen.fieldId("tipe")
        }
        SectionValueBox {
            x: 268; y: 66; width: 212
            caption: screen.fieldCaption("statusruas")
            fieldId: screen.fieldId("statusruas")
        }
        SectionValueBox {
            x: 520; y: 66; width: 212
            caption: screen.fieldCaption("fungsi")
            fieldId: screen.fieldId("fungsi")
        }
        SectionValueBox {
            x: 760; y: 66; width: 212
            caption: screen.fieldCaption("mst")
            fieldId: screen.fieldId("mst")
        }
    }

    // The section's own pages sit just above the footer, on the same band colour,
    // so all six buttons read as one panel along the bottom.
    Rectangle {
        x: 0; y: 1500
        width: screen.width; height: 200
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
        objectName: screen.photosId
        x: Theme.margin; y: 1560
        width: 312
        text: "FOTO"
    }
    KioskButton {
        objectName: screen.mapId
        x: 384; y: 1560
        width: 312
        text: "PETA"
    }
    KioskButton {
        objectName: screen.surveyId
        x: 728; y: 1560
        width: 312
        text: "SURVEI"
    }

    ScreenFooter {
        backId: screen.backId
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
