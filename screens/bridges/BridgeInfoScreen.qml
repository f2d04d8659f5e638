pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The data sheet of one bridge. Every value arrives from the bridge file as
// plain text; until then (or without the file) the fields show "-".
// Cards and cells stand at fixed places in their card's coordinates: a caption takes one line of
// 35, a value line 48, so nothing is laid out when the sheet is made.
ScreenFrame {
    id: screen

    // The ids of the photos button and of the footer's controls, from the screen's row.
    property string photosId: ""
    property string backId: ""
    property string homeId: ""
    property string exitId: ""

    title: "DATA JEMBATAN"
    subtitle: "Lokasi, ukuran, konstruksi dan kondisi jembatan"

    // A captioned value of one line: the caption above, the value under it.
    component ValueCell: Item {
        id: cell
        property string caption: ""
        property alias fieldId: value.objectName
        property alias valueWidth: value.width
        property alias unitValue: value
        property alias valueDescription: value.description

        height: 83

        FieldCaption { width: cell.width; text: cell.caption }
        KioskField {
            id: value
            y: 35
            width: cell.width - 8
            height: 48
            maximumLineCount: 1
            caption: cell.caption
            text: "-"
        }
    }
    // A value with its unit drawn just after it, heard as "Panjang, 46, meter".
    component MeasureCell: ValueCell {
        id: measure
        property string unit: ""
        property string spoken: ""

        valueWidth: width - unitText.implicitWidth - 8
        valueDescription: spoken

        Text {
            id: unitText
            x: Math.min(measure.unitValue.contentWidth, measure.unitValue.width) + 8
            anchors.baseline: measure.unitValue.baseline
            text: measure.unit
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            color: Theme.mutedText
        }
    }
    // One of the condition grades; the overall one stands out.
    component GradeCell: Item {
        id: gradeCell
        property string caption: ""
        property string fieldId: ""
        property bool overall: false
        y: 67
        width: 180.8
        height: 182

        FieldCaption {
            width: gradeCell.width
            height: 72
            // Under the heading KONDISI the label leaves its first word out.
            text: {
                const word = gradeCell.caption.replace(/^\S+\s+/, "");
                return word.charAt(0).toUpperCase() + word.slice(1);
            }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignBottom
            font.bold: gradeCell.overall
            color: gradeCell.overall ? Theme.text : Theme.mutedText
        }
        Rectangle {
            y: 78
            width: gradeCell.width
            height: 104
            radius: 12
            color: gradeCell.overall ? Theme.primary : Theme.surfaceAlt
            border.color: gradeCell.overall ? Theme.accent : Theme.line
            border.width: gradeCell.overall ? 4 : 2

            KioskField {
                objectName: gradeCell.fieldId
                caption: gradeCell.caption
                maximumLineCount: 1
                x: 6; y: 6
                width: gradeCell.width - 12; height: 92
                text: "-"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 64
                font.bold: true
                color: gradeCell.overall ? Theme.onPrimary : Theme.text
            }
        }
    }
    // A step of the grade scale's legend.
    component ScaleStep: Item {
        id: step
        property string grade: ""
        property string word: ""
        property int tintIndex: 0
        y: 261
        width: 152
        height: 118

        Rectangle {
            width: step.width
            height: 44
            radius: 8
            color: Theme.gradeTints[step.tintIndex]
            Text {
                anchors.centerIn: parent
                text: step.grade
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                font.bold: true
                color: Theme.gradeInks[step.tintIndex]
            }
        }
        FieldCaption {
            y: 48
            width: step.width
            text: step.word
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Number and name.
    Card {
        x: Theme.margin; y: 224
        width: 1000; height: 260

        FieldCaption { x: 24; y: 20; width: 952; text: screen.fieldCaption("nomorjbt") }
        KioskField {
            objectName: screen.fieldId("nomorjbt")
            x: 24; y: 59
            width: 952; height: 47
            caption: screen.fieldCaption("nomorjbt")
            text: "-"
            font.bold: true
            maximumLineCount: 1
        }
        FieldCaption { x: 24; y: 120; width: 952; text: screen.fieldCaption("namajbt") }
        KioskField {
            objectName: screen.fieldId("namajbt")
            x: 24; y: 159
            // One line of the title size, or two smaller ones: a long name shrinks, then
            // ends in an ellipsis.
            width: 952; height: 81
            maximumLineCount: 2
            caption: screen.fieldCaption("namajbt")
            text: "-"
            font.pixelSize: Theme.titleSize
            font.bold: true
            color: Theme.primary
        }
    }

    // Location: kilometre and the two coordinate pairs (two lines each).
    Card {
        x: Theme.margin; y: 498
        width: 1000; height: 213

        CardHeading { x: 24; y: 20; text: "LOKASI" }
        FieldCaption { x: 24; y: 63; width: 200; text: screen.fieldCaption("km") }
        KioskField {
            objectName: screen.fieldId("km")
            x: 24; y: 98
            width: 200; height: 48
            maximumLineCount: 1
            caption: screen.fieldCaption("km")
            text: "-"
        }
        FieldCaption { x: 240; y: 63; width: 360; text: screen.fieldCaption("awalgps") }
        KioskField {
            objectName: screen.fieldId("awalgps")
            x: 240; y: 98
            // Latitude and longitude arrive on two lines.
            width: 360; height: 95
            maximumLineCount: 2
            caption: screen.fieldCaption("awalgps")
            text: "-"
            accessibleName: "Koordinat awal jembatan"
            accessibleDescription: "Lintang di atas, bujur di bawah"
        }
        FieldCaption { x: 616; y: 63; width: 360; text: screen.fieldCaption("akhirgps") }
        KioskField {
            objectName: screen.fieldId("akhirgps")
            x: 616; y: 98
            // Latitude and longitude arrive on two lines.
            width: 360; height: 95
            maximumLineCount: 2
            caption: screen.fieldCaption("akhirgps")
            description: "Lintang di atas, bujur di bawah"
            text: "-"
        }
    }

    // Dimensions, then construction: four cells each, in fixed shares of the row.
    Card {
        x: Theme.margin; y: 725
        width: 1000; height: 166

        CardHeading { x: 24; y: 20; text: "UKURAN" }
        MeasureCell {
            x: 24; y: 63; width: 226
            caption: screen.fieldCaption("panjangjbt"); fieldId: screen.fieldId("panjangjbt")
            unit: "m"; spoken: "meter"
        }
        MeasureCell {
            x: 266; y: 63; width: 226
            caption: screen.fieldCaption("lebarjbt"); fieldId: screen.fieldId("lebarjbt")
            unit: "m"; spoken: "meter"
        }
        MeasureCell {
            x: 508; y: 63; width: 226
            caption: screen.fieldCaption("lebarjl"); fieldId: screen.fieldId("lebarjl")
            unit: "m"; spoken: "meter"
        }
        ValueCell {
            x: 750; y: 63; width: 226
            caption: screen.fieldCaption("jmlbentang"); fieldId: screen.fieldId("jmlbentang")
        }
    }
    Card {
        x: Theme.margin; y: 905
        width: 1000; height: 166

        CardHeading { x: 24; y: 20; text: "KONSTRUKSI" }
        ValueCell {
            x: 24; y: 63; width: 253.12
            caption: screen.fieldCaption("bangatas"); fieldId: screen.fieldId("bangatas")
        }
        ValueCell {
            x: 293.12; y: 63; width: 180.8
            caption: screen.fieldCaption("tahunjbt"); fieldId: screen.fieldId("tahunjbt")
        }
        ValueCell {
            x: 489.92; y: 63; width: 216.96
            caption: screen.fieldCaption("cadin"); fieldId: screen.fieldId("cadin")
        }
        ValueCell {
            x: 722.88; y: 63; width: 253.12
            caption: screen.fieldCaption("statusjbt"); fieldId: screen.fieldId("statusjbt")
        }
    }

    // Condition grades, their scale and when they were inspected.
    Card {
        x: Theme.margin; y: 1085
        width: 1000; height: 473

        CardHeading { x: 24; y: 20; text: "KONDISI" }
        GradeCell { x: 24; caption: screen.fieldCaption("kondisiba"); fieldId: screen.fieldId("kondisiba") }
        GradeCell { x: 216.8; caption: screen.fieldCaption("kondisilt"); fieldId: screen.fieldId("kondisilt") }
        GradeCell { x: 409.6; caption: screen.fieldCaption("kondisibb"); fieldId: screen.fieldId("kondisibb") }
        GradeCell { x: 602.4; caption: screen.fieldCaption("kondisidas"); fieldId: screen.fieldId("kondisidas") }
        // The overall grade comes last and stands out.
        GradeCell {
            x: 795.2
            caption: screen.fieldCaption("kondisijbt"); fieldId: screen.fieldId("kondisijbt")
            overall: true
        }

        // Legend of the grade scale.
        ScaleStep { x: 24; grade: "0"; word: "baik"; tintIndex: 0 }
        ScaleStep { x: 184; grade: "1"; word: "rusak kecil"; tintIndex: 1 }
        ScaleStep { x: 344; grade: "2"; word: "rusak ringan"; tintIndex: 2 }
        ScaleStep { x: 504; grade: "3"; word: "rusak berat"; tintIndex: 3 }
        ScaleStep { x: 664; grade: "4"; word: "kritis"; tintIndex: 4 }
        ScaleStep { x: 824; grade: "5"; word: "runtuh"; tintIndex: 5 }

        Rectangle { x: 24; y: 391; width: 952; height: 2; color: Theme.line }

        FieldCaption {
            id: inspectedCaption
            x: 24
            anchors.baseline: inspected.baseline
            text: screen.fieldCaption("tglinspeksi")
        }
        KioskField {
            id: inspected
            objectName: screen.fieldId("tglinspeksi")
            x: inspectedCaption.x + inspectedCaption.width + 16; y: 405
            width: 652; height: 48
            maximumLineCount: 1
            caption: screen.fieldCaption("tglinspeksi")
            text: "-"
            font.bold: true
        }
    }

    KioskButton {
        objectName: screen.photosId
        x: Theme.margin; y: 1590
        width: 1000; height: 110
        text: "FOTO JEMBATAN"
    }

    ScreenFooter {
        backId: screen.backId
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
