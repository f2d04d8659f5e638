import QtQuick
import RoadKiosk.Stage

// The traffic count and the road surveys of a section as one sheet: traffic by
// vehicle class, the two condition surveys side by side so their classes line
// up, and the inventory by width and drainage. Units live in the headings.
ScreenFrame {
    id: screen

    property string code: ""

    showHeader: false

    // Column geometry shared by the survey tables (see SectionFigureRow).
    readonly property int tableX: 28
    readonly property int labelWidth: 300
    readonly property int valueWidth: 161

    component ColumnHeading: Text {
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        font.bold: true
        color: Theme.primary
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
    }

    SectionTitleBand {
        heading: "SURVEI RUAS"
        nameFieldId: "T13R" + screen.code
        numberFieldId: "T13N" + screen.code
    }

    // Traffic by vehicle class, with the annual average daily traffic last.
    SectionSheetCard {
        x: Theme.margin; y: 232
        width: 1000; height: 392
        heading: "LALU LINTAS (kendaraan/hari)"

        FieldCaption {
            x: 600; y: 16
            width: 240
            text: "Tahun hitung"
            horizontalAlignment: Text.AlignRight
            maximumLineCount: 1
        }
        KioskField {
            objectName: "ADTH13" + screen.code
            caption: "Tahun hitung"
            maximumLineCount: 1
            x: 852; y: 10
            width: 120; height: 44
            text: "-"
            font.pixelSize: Theme.bodySize
            font.bold: true
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.captionSize
            elide: Text.ElideRight
        }

        SectionValueBox { x: 28; y: 66; width: 212; caption: "Golongan 1"; fieldId: "GL113" + screen.code }
        SectionValueBox { x: 264; y: 66; width: 212; caption: "Golongan 2"; fieldId: "GL213" + screen.code }
        SectionValueBox { x: 500; y: 66; width: 212; caption: "Golongan 3"; fieldId: "GL313" + screen.code }
        SectionValueBox { x: 736; y: 66; width: 212; caption: "Golongan 4"; fieldId: "GL413" + screen.code }

        SectionValueBox { x: 28; y: 170; width: 212; caption: "Golongan 5A"; fieldId: "GL5A13" + screen.code }
        SectionValueBox { x: 264; y: 170; width: 212; caption: "Golongan 5B"; fieldId: "GL5B13" + screen.code }
        SectionValueBox { x: 500; y: 170; width: 212; caption: "Golongan 6A"; fieldId: "GL6A13" + screen.code }
        SectionValueBox { x: 736; y: 170; width: 212; caption: "Golongan 6B"; fieldId: "GL6B13" + screen.code }

        SectionValueBox { x: 28; y: 274; width: 212; caption: "Golongan 7A"; fieldId: "GL7A13" + screen.code }
        SectionValueBox { x: 264; y: 274; width: 212; caption: "Golongan 7B"; fieldId: "GL7B13" + screen.code }
        SectionValueBox { x: 500; y: 274; width: 212; caption: "Golongan 7C"; fieldId: "GL7C13" + screen.code }

        // The daily average stands out from the classes it sums up.
        Rectangle {
            x: 724; y: 262
            width: 248; height: 114
            radius: 12
            color: Theme.surfaceAlt
            border.width: 2
            border.color: Theme.accent
        }
        SectionValueBox {
            x: 736; y: 274; width: 224
            caption: "LHR"
            fieldId: "AD13" + screen.code
            strong: true
            valueColour: Theme.primary
        }
    }

    // The two condition surveys share one table: same classes, same columns.
    SectionSheetCard {
        id: condition
        x: Theme.margin; y: 656
        width: 1000; height: 560
        heading: "KONDISI PERMUKAAN JALAN"

        ColumnHeading {
            x: screen.tableX + screen.labelWidth; y: 62
            width: 2 * screen.valueWidth - 20
            text: "Survei RCS"
        }
        ColumnHeading {
            x: screen.tableX + screen.labelWidth + 2 * screen.valueWidth; y: 62
            width: 2 * screen.valueWidth - 20
            text: "Survei NASRAA"
        }

        FieldCaption {
            x: screen.tableX + 12; y: 106
            width: screen.labelWidth - 20
            text: "Waktu survei"
            maximumLineCount: 1
        }
        KioskField {
            objectName: "RCSTH13" + screen.code
            caption: "Waktu survei RCS"
            maximumLineCount: 1
            x: screen.tableX + screen.labelWidth; y: 100
            width: 2 * screen.valueWidth - 20; height: 44
            text: "-"
            font.pixelSize: Theme.bodySize
            font.bold: true
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
        KioskField {
            objectName: "NSTH13" + screen.code
            caption: "Waktu survei NASRAA"
            maximumLineCount: 1
            x: screen.tableX + screen.labelWidth + 2 * screen.valueWidth; y: 100
            width: 2 * screen.valueWidth - 20; height: 44
            text: "-"
            font.pixelSize: Theme.bodySize
            font.bold: true
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.captionSize
            elide: Text.ElideRight
        }

        FieldCaption {
            x: screen.tableX + 12; y: 156
            width: screen.labelWidth - 20
            text: "Kondisi"
            maximumLineCount: 1
        }
        ColumnHeading { x: screen.tableX + screen.labelWidth; y: 156; width: screen.valueWidth - 20; text: "m" }
        ColumnHeading { x: screen.tableX + screen.labelWidth + screen.valueWidth; y: 156; width: screen.valueWidth - 20; text: "%" }
        ColumnHeading { x: screen.tableX + screen.labelWidth + 2 * screen.valueWidth; y: 156; width: screen.valueWidth - 20; text: "m" }
        ColumnHeading { x: screen.tableX + screen.labelWidth + 3 * screen.valueWidth; y: 156; width: screen.valueWidth - 20; text: "%" }

        Column {
            x: screen.tableX; y: 196

            SectionFigureRow {
                caption: "Baik"
                key: "#2E7D32"
                shaded: true
                firstLengthId: "RCSB13" + screen.code
                firstShareId: "RCSBP13" + screen.code
                secondLengthId: "NSB13" + screen.code
                secondShareId: "NSBP13" + screen.code
            }
            SectionFigureRow {
                caption: "Sedang"
                key: "#8DB600"
                firstLengthId: "RCSS13" + screen.code
                firstShareId: "RCSSP13" + screen.code
                secondLengthId: "NSS13" + screen.code
                secondShareId: "NSSP13" + screen.code
            }
            SectionFigureRow {
                caption: "Rusak Ringan"
                key: "#E08A00"
                shaded: true
                firstLengthId: "RCSRR13" + screen.code
                firstShareId: "RCSRRP13" + screen.code
                secondLengthId: "NSRR13" + screen.code
                secondShareId: "NSRRP13" + screen.code
            }
            SectionFigureRow {
                caption: "Rusak Berat"
                key: Theme.exitColour
                firstLengthId: "RCSRB13" + screen.code
                firstShareId: "RCSRBP13" + screen.code
                secondLengthId: "NSRB13" + screen.code
                secondShareId: "NSRBP13" + screen.code
            }
            // Steady (good plus fair) against not steady, below a rule.
            Item { width: 1; height: 14 }
            SectionFigureRow {
                caption: "Mantap"
                strong: true
                shaded: true
                firstLengthId: "RCSM13" + screen.code
                firstShareId: "RCSMP13" + screen.code
                secondLengthId: "NSM13" + screen.code
                secondShareId: "NSMP13" + screen.code
            }
            SectionFigureRow {
                caption: "Tidak Mantap"
                strong: true
                firstLengthId: "RCSTM13" + screen.code
                firstShareId: "RCSTMP13" + screen.code
                secondLengthId: "NSTM13" + screen.code
                secondShareId: "NSTMP13" + screen.code
            }
        }

        // Rules: under the column headings, above the steady rows, between the surveys.
        Rectangle { x: screen.tableX; y: 192; width: screen.labelWidth + 4 * screen.valueWidth; height: 2; color: Theme.line }
        Rectangle { x: screen.tableX; y: 196 + 4 * 58 + 6; width: screen.labelWidth + 4 * screen.valueWidth; height: 2; color: Theme.line }
        Rectangle {
            x: screen.tableX + screen.labelWidth + 2 * screen.valueWidth - 6; y: 60
            width: 2; height: condition.height - 76
            color: Theme.line
        }
    }

    // The inventory: road width and drainage, each as length and share.
    SectionSheetCard {
        x: Theme.margin; y: 1248
        width: 1000; height: 376
        heading: "INVENTARIS JALAN (RNI)"

        FieldCaption {
            x: screen.tableX + 12; y: 66
            width: screen.labelWidth - 20
            text: "Uraian"
            maximumLineCount: 1
        }
        ColumnHeading { x: screen.tableX + screen.labelWidth; y: 66; width: screen.valueWidth - 20; text: "m" }
        ColumnHeading { x: screen.tableX + screen.labelWidth + screen.valueWidth; y: 66; width: screen.valueWidth - 20; text: "%" }
        Rectangle { x: screen.tableX; y: 104; width: screen.labelWidth + 2 * screen.valueWidth; height: 2; color: Theme.line }

        Column {
            x: screen.tableX; y: 108

            SectionFigureRow {
                caption: "Lebar < 7 m"
                shaded: true
                showSecondPair: false
                firstLengthId: "RNLK13" + screen.code
                firstShareId: "RNLKP13" + screen.code
            }
            SectionFigureRow {
                caption: "Lebar \u2265 7 m"
                showSecondPair: false
                firstLengthId: "RNLB13" + screen.code
                firstShareId: "RNLBP13" + screen.code
            }
            Item { width: 1; height: 14 }
            SectionFigureRow {
                caption: "Drainase"
                shaded: true
                showSecondPair: false
                firstLengthId: "RND13" + screen.code
                firstShareId: "RNDP13" + screen.code
            }
            SectionFigureRow {
                caption: "Tanpa Drainase"
                showSecondPair: false
                firstLengthId: "RNTD13" + screen.code
                firstShareId: "RNTDP13" + screen.code
            }
        }

        // The inventory's year fills the free columns on the right.
        Rectangle {
            x: screen.tableX + screen.labelWidth + 2 * screen.valueWidth + 24; y: 108
            width: 2 * screen.valueWidth - 24; height: 150
            radius: 12
            color: Theme.surfaceAlt

            FieldCaption {
                x: 20; y: 18
                width: parent.width - 40
                text: "Tahun survei"
                maximumLineCount: 1
            }
            KioskField {
                objectName: "RNTH13" + screen.code
                caption: "Tahun survei"
                maximumLineCount: 1
                x: 20; y: 62
                width: parent.width - 40; height: 56
                text: "-"
                font.pixelSize: Theme.headingSize
                font.bold: true
                color: Theme.primary
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.captionSize
                elide: Text.ElideRight
            }
        }
    }

    KioskButton {
        objectName: "BTIN13" + screen.code
        x: Theme.margin; y: 1750
        width: 300
        text: "DATA RUAS"
        kind: "back"
    }
    KioskButton {
        objectName: "BTFT13" + screen.code
        x: 360; y: 1750
        width: 205
        text: "FOTO"
    }
    KioskButton {
        objectName: "BTPT13" + screen.code
        x: 585; y: 1750
        width: 205
        text: "PETA"
    }
    KioskButton {
        objectName: "BTX13" + screen.code
        x: 810; y: 1750
        width: 230
        text: "KELUAR"
        kind: "exit"
    }
}
