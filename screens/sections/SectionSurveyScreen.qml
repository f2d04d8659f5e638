import QtQuick
import RoadKiosk.Stage

// The traffic count and the road surveys of a section as one sheet: traffic by
// vehicle class, the two condition surveys side by side so their classes line
// up, and the inventory by width and drainage. Units live in the headings.
ScreenFrame {
    id: screen

    // The ids of the ways on to the section's data sheet, photos and map, and of the footer's exit.
    property string infoId: ""
    property string photosId: ""
    property string mapId: ""
    property string exitId: ""

    showHeader: false

    // Column geometry shared by the survey tables (see SectionFigureRow), as plain numbers: the
    // tables start 28 in, the captions take 300, each figure's column 161 (its figure 141 of it).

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
        frame: screen
    }

    // Traffic by vehicle class, with the annual average daily traffic last.
    Card {
        x: Theme.margin; y: 232
        width: 1000; height: 392
        heading: "LALU LINTAS (kendaraan/hari)"

        FieldCaption {
            x: 600; y: 16
            width: 240
            text: screen.fieldCaption("tahunatc")
            horizontalAlignment: Text.AlignRight
            maximumLineCount: 1
        }
        KioskField {
            objectName: screen.fieldId("tahunatc")
            caption: screen.fieldCaption("tahunatc")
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

        SectionValueBox { x: 28; y: 66; width: 212; caption: screen.fieldCaption("kendgol1"); fieldId: screen.fieldId("kendgol1") }
        SectionValueBox { x: 264; y: 66; width: 212; caption: screen.fieldCaption("kendgol2"); fieldId: screen.fieldId("kendgol2") }
        SectionValueBox { x: 500; y: 66; width: 212; caption: screen.fieldCaption("kendgol3"); fieldId: screen.fieldId("kendgol3") }
        SectionValueBox { x: 736; y: 66; width: 212; caption: screen.fieldCaption("kendgol4"); fieldId: screen.fieldId("kendgol4") }

        SectionValueBox { x: 28; y: 170; width: 212; caption: screen.fieldCaption("kendgol5a"); fieldId: screen.fieldId("kendgol5a") }
        SectionValueBox { x: 264; y: 170; width: 212; caption: screen.fieldCaption("kendgol5b"); fieldId: screen.fieldId("kendgol5b") }
        SectionValueBox { x: 500; y: 170; width: 212; caption: screen.fieldCaption("kendgol6a"); fieldId: screen.fieldId("kendgol6a") }
        SectionValueBox { x: 736; y: 170; width: 212; caption: screen.fieldCaption("kendgol6b"); fieldId: screen.fieldId("kendgol6b") }

        SectionValueBox { x: 28; y: 274; width: 212; caption: screen.fieldCaption("kendgol7a"); fieldId: screen.fieldId("kendgol7a") }
        SectionValueBox { x: 264; y: 274; width: 212; caption: screen.fieldCaption("kendgol7b"); fieldId: screen.fieldId("kendgol7b") }
        SectionValueBox { x: 500; y: 274; width: 212; caption: screen.fieldCaption("kendgol7c"); fieldId: screen.fieldId("kendgol7c") }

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
            caption: screen.fieldCaption("aadt")
            fieldId: screen.fieldId("aadt")
            strong: true
            valueColour: Theme.primary
        }
    }

    // The two condition surveys share one table: same classes, same columns.
    Card {
        id: condition
        x: Theme.margin; y: 648
        width: 1000; height: 560
        heading: "KONDISI PERMUKAAN JALAN"

        ColumnHeading {
            x: 328; y: 62
            width: 302
            text: "Survei RCS"
        }
        ColumnHeading {
            x: 650; y: 62
            width: 302
            text: "Survei NASRAA"
        }

        FieldCaption {
            x: 40; y: 106
            width: 280
            text: "Waktu survei"
            maximumLineCount: 1
        }
        KioskField {
            objectName: screen.fieldId("tahunrcs")
            caption: screen.fieldCaption("tahunrcs")
            maximumLineCount: 1
            x: 328; y: 100
            width: 302; height: 44
            text: "-"
            font.pixelSize: Theme.bodySize
            font.bold: true
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.captionSize
            elide: Text.ElideRight
        }
        KioskField {
            objectName: screen.fieldId("tahunnasraa")
            caption: screen.fieldCaption("tahunnasraa")
            maximumLineCount: 1
            x: 650; y: 100
            width: 302; height: 44
            text: "-"
            font.pixelSize: Theme.bodySize
            font.bold: true
            horizontalAlignment: Text.AlignRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.captionSize
            elide: Text.ElideRight
        }

        FieldCaption {
            x: 40; y: 156
            width: 280
            text: "Kondisi"
            maximumLineCount: 1
        }
        ColumnHeading { x: 328; y: 156; width: 141; text: "m" }
        ColumnHeading { x: 489; y: 156; width: 141; text: "%" }
        ColumnHeading { x: 650; y: 156; width: 141; text: "m" }
        ColumnHeading { x: 811; y: 156; width: 141; text: "%" }

        Column {
            x: 28; y: 196

            SectionConditionRow {
                caption: "Baik"
                key: Theme.conditionFills[0]
                shaded: true
                firstLengthId: screen.fieldId("rcsbaik")
                firstLengthCaption: screen.fieldCaption("rcsbaik")
                firstShareId: screen.fieldId("rcsbaikpersen")
                firstShareCaption: screen.fieldCaption("rcsbaikpersen")
                secondLengthId: screen.fieldId("nasraabaik")
                secondLengthCaption: screen.fieldCaption("nasraabaik")
                secondShareId: screen.fieldId("nasraabaikpersen")
                secondShareCaption: screen.fieldCaption("nasraabaikpersen")
            }
            SectionConditionRow {
                caption: "Sedang"
                key: Theme.conditionFills[1]
                firstLengthId: screen.fieldId("rcssedang")
                firstLengthCaption: screen.fieldCaption("rcssedang")
                firstShareId: screen.fieldId("rcssedangpersen")
                firstShareCaption: screen.fieldCaption("rcssedangpersen")
                secondLengthId: screen.fieldId("nasraasedang")
                secondLengthCaption: screen.fieldCaption("nasraasedang")
                secondShareId: screen.fieldId("nasraasedangpersen")
                secondShareCaption: screen.fieldCaption("nasraasedangpersen")
            }
            SectionConditionRow {
                caption: "Rusak ringan"
                key: Theme.conditionFills[2]
                shaded: true
                firstLengthId: screen.fieldId("rcsrusakringan")
                firstLengthCaption: screen.fieldCaption("rcsrusakringan")
                firstShareId: screen.fieldId("rcsrusakringanpersen")
                firstShareCaption: screen.fieldCaption("rcsrusakringanpersen")
                secondLengthId: screen.fieldId("nasraarusakringan")
                secondLengthCaption: screen.fieldCaption("nasraarusakringan")
                secondShareId: screen.fieldId("nasraarusakringanpersen")
                secondShareCaption: screen.fieldCaption("nasraarusakringanpersen")
            }
            SectionConditionRow {
                caption: "Rusak berat"
                key: Theme.conditionFills[3]
                firstLengthId: screen.fieldId("rcsrusakberat")
                firstLengthCaption: screen.fieldCaption("rcsrusakberat")
                firstShareId: screen.fieldId("rcsrusakberatpersen")
                firstShareCaption: screen.fieldCaption("rcsrusakberatpersen")
                secondLengthId: screen.fieldId("nasraarusakberat")
                secondLengthCaption: screen.fieldCaption("nasraarusakberat")
                secondShareId: screen.fieldId("nasraarusakberatpersen")
                secondShareCaption: screen.fieldCaption("nasraarusakberatpersen")
            }
            // Steady (good plus fair) against not steady, below a rule.
            Item { width: 1; height: 14 }
            SectionConditionRow {
                caption: "Mantap"
                strong: true
                shaded: true
                firstLengthId: screen.fieldId("rcsmantap")
                firstLengthCaption: screen.fieldCaption("rcsmantap")
                firstShareId: screen.fieldId("rcsmantappersen")
                firstShareCaption: screen.fieldCaption("rcsmantappersen")
                secondLengthId: screen.fieldId("nasraamantap")
                secondLengthCaption: screen.fieldCaption("nasraamantap")
                secondShareId: screen.fieldId("nasraamantappersen")
                secondShareCaption: screen.fieldCaption("nasraamantappersen")
            }
            SectionConditionRow {
                caption: "Tidak mantap"
                strong: true
                firstLengthId: screen.fieldId("rcstidakmantap")
                firstLengthCaption: screen.fieldCaption("rcstidakmantap")
                firstShareId: screen.fieldId("rcstidakmantappersen")
                firstShareCaption: screen.fieldCaption("rcstidakmantappersen")
                secondLengthId: screen.fieldId("nasraatidakmantap")
                secondLengthCaption: screen.fieldCaption("nasraatidakmantap")
                secondShareId: screen.fieldId("nasraatidakmantappersen")
                secondShareCaption: screen.fieldCaption("nasraatidakmantappersen")
            }
        }

        // Rules: under the column headings, above the steady rows, between the surveys.
        Rectangle { x: 28; y: 192; width: 944; height: 2; color: Theme.line }
        Rectangle { x: 28; y: 434; width: 944; height: 2; color: Theme.line }
        Rectangle {
            x: 644; y: 60
            width: 2; height: condition.height - 76
            color: Theme.line
        }
    }

    // The inventory: road width and drainage, each as length and share.
    Card {
        x: Theme.margin; y: 1232
        width: 1000; height: 356
        heading: "INVENTARIS JALAN (RNI)"

        FieldCaption {
            x: 40; y: 66
            width: 280
            text: "Uraian"
            maximumLineCount: 1
        }
        ColumnHeading { x: 328; y: 66; width: 141; text: "m" }
        ColumnHeading { x: 489; y: 66; width: 141; text: "%" }
        Rectangle { x: 28; y: 104; width: 622; height: 2; color: Theme.line }

        Column {
            x: 28; y: 108

            SectionFigureRow {
                caption: "Lebar < 7 m"
                shaded: true
                firstLengthId: screen.fieldId("rnilebarkurang7")
                firstLengthCaption: screen.fieldCaption("rnilebarkurang7")
                firstShareId: screen.fieldId("rnilebarkurang7persen")
                firstShareCaption: screen.fieldCaption("rnilebarkurang7persen")
            }
            SectionFigureRow {
                caption: "Lebar \u2265 7 m"
                firstLengthId: screen.fieldId("rnilebar7danlebih")
                firstLengthCaption: screen.fieldCaption("rnilebar7danlebih")
                firstShareId: screen.fieldId("rnilebar7danlebihpersen")
                firstShareCaption: screen.fieldCaption("rnilebar7danlebihpersen")
            }
            Item { width: 1; height: 14 }
            SectionFigureRow {
                caption: "Drainase"
                shaded: true
                firstLengthId: screen.fieldId("rnidrainase")
                firstLengthCaption: screen.fieldCaption("rnidrainase")
                firstShareId: screen.fieldId("rnidrainasepersen")
                firstShareCaption: screen.fieldCaption("rnidrainasepersen")
            }
            SectionFigureRow {
                caption: "Tanpa drainase"
                firstLengthId: screen.fieldId("rnitidakdrainase")
                firstLengthCaption: screen.fieldCaption("rnitidakdrainase")
                firstShareId: screen.fieldId("rnitidakdrainasepersen")
                firstShareCaption: screen.fieldCaption("rnitidakdrainasepersen")
            }
        }

        // The inventory's year fills the free columns on the right.
        Rectangle {
            x: 674; y: 108
            width: 298; height: 150
            radius: 12
            color: Theme.surfaceAlt

            FieldCaption {
                x: 20; y: 18
                width: parent.width - 40
                text: screen.fieldCaption("tahunrni")
                maximumLineCount: 1
            }
            KioskField {
                objectName: screen.fieldId("tahunrni")
                caption: screen.fieldCaption("tahunrni")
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

    // The section's other pages, between the inventory and the footer.
    Row {
        x: Theme.margin; y: 1600
        spacing: 20
        KioskButton { objectName: screen.infoId; width: 320; height: 96; text: "DATA RUAS" }
        KioskButton { objectName: screen.photosId; width: 320; height: 96; text: "FOTO" }
        KioskButton { objectName: screen.mapId; width: 320; height: 96; text: "PETA" }
    }

    ScreenFooter {
        exitId: screen.exitId
    }
}
