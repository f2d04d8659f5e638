pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The data sheet of one bridge. Every value arrives from the bridge file as
// plain text; until then (or without the file) the fields show "-".
ScreenFrame {
    id: screen

    // The ids of the photos button and of the footer's controls, from the screen's row.
    property string photosId: ""
    property string backId: ""
    property string homeId: ""
    property string exitId: ""

    title: "DATA JEMBATAN"
    subtitle: "Lokasi, ukuran, konstruksi dan kondisi jembatan"

    readonly property int inner: 1000 - 2 * 24

    // A cell of a value with its unit drawn beside it, heard as "Panjang, 46, meter".
    component MeasureCell: Column {
        id: cell
        property string caption: ""
        property string fieldId: ""
        property string unit: ""
        property string spoken: ""

        FieldCaption { width: parent.width; text: cell.caption }
        Item {
            width: parent.width
            height: value.height

            KioskField {
                id: value
                objectName: cell.fieldId
                width: parent.width - unitText.implicitWidth - 8
                height: Math.ceil(Theme.valueSize * 1.18)
                maximumLineCount: 1
                caption: cell.caption
                description: cell.spoken
                text: "-"
            }
            Text {
                id: unitText
                x: Math.min(value.contentWidth, value.width) + 8
                anchors.baseline: value.baseline
                text: cell.unit
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.mutedText
            }
        }
    }
    // A cell of a value without a unit: the room a unit's gap would take stays free.
    component PlainCell: Column {
        id: plain
        property string caption: ""
        property string fieldId: ""

        FieldCaption { width: parent.width; text: plain.caption }
        KioskField {
            objectName: plain.fieldId
            width: parent.width - 8
            height: Math.ceil(Theme.valueSize * 1.18)
            maximumLineCount: 1
            caption: plain.caption
            text: "-"
        }
    }
    // One of the condition grades; the overall one stands out.
    component GradeCell: Column {
        id: gradeCell
        property string caption: ""
        property string fieldId: ""
        property bool overall: false
        spacing: 6

        FieldCaption {
            width: parent.width
            height: 2 * font.pixelSize * 1.2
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
            width: parent.width
            height: 104
            radius: 12
            color: gradeCell.overall ? Theme.primary : Theme.surfaceAlt
            border.color: gradeCell.overall ? Theme.accent : Theme.line
            border.width: gradeCell.overall ? 4 : 2

            KioskField {
                objectName: gradeCell.fieldId
                caption: gradeCell.caption
                maximumLineCount: 1
                anchors.fill: parent
                anchors.margins: 6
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
    component ScaleStep: Column {
        id: step
        property string grade: ""
        property string word: ""
        property int tintIndex: 0
        width: (952 - 5 * 8) / 6
        spacing: 4

        Rectangle {
            width: parent.width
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
            width: parent.width
            text: step.word
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Column {
        x: Theme.margin; y: 224
        width: 1000
        spacing: 14

        // Number and name.
        Card {
            width: 1000
            height: identity.implicitHeight + 40

            Column {
                id: identity
                x: 24; y: 20
                width: screen.inner
                spacing: 4

                FieldCaption { width: parent.width; text: screen.fieldCaption("nomorjbt") }
                KioskField {
                    objectName: screen.fieldId("nomorjbt")
                    width: parent.width
                    caption: screen.fieldCaption("nomorjbt")
                    text: "-"
                    font.bold: true
                    maximumLineCount: 1
                }
                Item { width: 1; height: 6 }
                FieldCaption { width: parent.width; text: screen.fieldCaption("namajbt") }
                KioskField {
                    objectName: screen.fieldId("namajbt")
                    width: parent.width
                    // One line of the title size, or two smaller ones: a long name shrinks, then
                    // ends in an ellipsis.
                    height: Math.ceil(2 * 34 * 1.18)
                    maximumLineCount: 2
                    caption: screen.fieldCaption("namajbt")
                    text: "-"
                    font.pixelSize: Theme.titleSize
                    font.bold: true
                    color: Theme.primary
                }
            }
        }

        // Location: kilometre and the two coordinate pairs (two lines each).
        Card {
            width: 1000
            height: location.implicitHeight + 40

            Column {
                id: location
                x: 24; y: 20
                width: screen.inner
                spacing: 8

                CardHeading {
                    text: "LOKASI"
                }
                Row {
                    spacing: 16
                    Column {
                        width: 200
                        FieldCaption { width: parent.width; text: screen.fieldCaption("km") }
                        KioskField {
                            objectName: screen.fieldId("km")
                            width: parent.width
                            height: Math.ceil(Theme.valueSize * 1.18)
                            maximumLineCount: 1
                            caption: screen.fieldCaption("km")
                            text: "-"
                        }
                    }
                    Column {
                        width: (screen.inner - 200 - 2 * 16) / 2
                        FieldCaption { width: parent.width; text: screen.fieldCaption("awalgps") }
                        KioskField {
                            objectName: screen.fieldId("awalgps")
                            width: parent.width
                            // Latitude and longitude arrive on two lines.
                            height: Math.ceil(2 * Theme.valueSize * 1.18)
                            maximumLineCount: 2
                            caption: screen.fieldCaption("awalgps")
                            text: "-"
                            accessibleName: "Koordinat awal jembatan"
                            accessibleDescription: "Lintang di atas, bujur di bawah"
                        }
                    }
                    Column {
                        width: (screen.inner - 200 - 2 * 16) / 2
                        FieldCaption { width: parent.width; text: screen.fieldCaption("akhirgps") }
                        KioskField {
                            objectName: screen.fieldId("akhirgps")
                            width: parent.width
                            // Latitude and longitude arrive on two lines.
                            height: Math.ceil(2 * Theme.valueSize * 1.18)
                            maximumLineCount: 2
                            caption: screen.fieldCaption("akhirgps")
                            description: "Lintang di atas, bujur di bawah"
                            text: "-"
                        }
                    }
                }
            }
        }

        // Dimensions, then construction: four cells each, in fixed shares of the row.
        Card {
            width: 1000
            height: dimensions.implicitHeight + 40

            Column {
                id: dimensions
                x: 24; y: 20
                width: screen.inner
                spacing: 8

                CardHeading {
                    text: "UKURAN"
                }
                Row {
                    spacing: 16
                    MeasureCell {
                        width: (screen.inner - 3 * 16) * 0.25
                        caption: screen.fieldCaption("panjangjbt"); fieldId: screen.fieldId("panjangjbt")
                        unit: "m"; spoken: "meter"
                    }
                    MeasureCell {
                        width: (screen.inner - 3 * 16) * 0.25
                        caption: screen.fieldCaption("lebarjbt"); fieldId: screen.fieldId("lebarjbt")
                        unit: "m"; spoken: "meter"
                    }
                    MeasureCell {
                        width: (screen.inner - 3 * 16) * 0.25
                        caption: screen.fieldCaption("lebarjl"); fieldId: screen.fieldId("lebarjl")
                        unit: "m"; spoken: "meter"
                    }
                    PlainCell {
                        width: (screen.inner - 3 * 16) * 0.25
                        caption: screen.fieldCaption("jmlbentang"); fieldId: screen.fieldId("jmlbentang")
                    }
                }
            }
        }
        Card {
            width: 1000
            height: construction.implicitHeight + 40

            Column {
                id: construction
                x: 24; y: 20
                width: screen.inner
                spacing: 8

                CardHeading {
                    text: "KONSTRUKSI"
                }
                Row {
                    spacing: 16
                    PlainCell {
                        width: (screen.inner - 3 * 16) * 0.28
                        caption: screen.fieldCaption("bangatas"); fieldId: screen.fieldId("bangatas")
                    }
                    PlainCell {
                        width: (screen.inner - 3 * 16) * 0.2
                        caption: screen.fieldCaption("tahunjbt"); fieldId: screen.fieldId("tahunjbt")
                    }
                    PlainCell {
                        width: (screen.inner - 3 * 16) * 0.24
                        caption: screen.fieldCaption("cadin"); fieldId: screen.fieldId("cadin")
                    }
                    PlainCell {
                        width: (screen.inner - 3 * 16) * 0.28
                        caption: screen.fieldCaption("statusjbt"); fieldId: screen.fieldId("statusjbt")
                    }
                }
            }
        }

        // Condition grades, their scale and when they were inspected.
        Card {
            width: 1000
            height: condition.implicitHeight + 40

            Column {
                id: condition
                x: 24; y: 20
                width: screen.inner
                spacing: 12

                CardHeading {
                    text: "KONDISI"
                }

                Row {
                    spacing: 12
                    GradeCell {
                        width: (screen.inner - 4 * 12) / 5
                        caption: screen.fieldCaption("kondisiba"); fieldId: screen.fieldId("kondisiba")
                    }
                    GradeCell {
                        width: (screen.inner - 4 * 12) / 5
                        caption: screen.fieldCaption("kondisilt"); fieldId: screen.fieldId("kondisilt")
                    }
                    GradeCell {
                        width: (screen.inner - 4 * 12) / 5
                        caption: screen.fieldCaption("kondisibb"); fieldId: screen.fieldId("kondisibb")
                    }
                    GradeCell {
                        width: (screen.inner - 4 * 12) / 5
                        caption: screen.fieldCaption("kondisidas"); fieldId: screen.fieldId("kondisidas")
                    }
                    // The overall grade comes last and stands out.
                    GradeCell {
                        width: (screen.inner - 4 * 12) / 5
                        caption: screen.fieldCaption("kondisijbt"); fieldId: screen.fieldId("kondisijbt")
                        overall: true
                    }
                }

                // Legend of the grade scale.
                Row {
                    spacing: 8
                    ScaleStep { grade: "0"; word: "baik"; tintIndex: 0 }
                    ScaleStep { grade: "1"; word: "rusak kecil"; tintIndex: 1 }
                    ScaleStep { grade: "2"; word: "rusak ringan"; tintIndex: 2 }
                    ScaleStep { grade: "3"; word: "rusak berat"; tintIndex: 3 }
                    ScaleStep { grade: "4"; word: "kritis"; tintIndex: 4 }
                    ScaleStep { grade: "5"; word: "runtuh"; tintIndex: 5 }
                }

                Rectangle { width: parent.width; height: 2; color: Theme.line }

                Row {
                    spacing: 16
                    FieldCaption {
                        anchors.baseline: inspected.baseline
                        text: screen.fieldCaption("tglinspeksi")
                    }
                    KioskField {
                        id: inspected
                        objectName: screen.fieldId("tglinspeksi")
                        width: screen.inner - 300
                        height: Math.ceil(Theme.valueSize * 1.18)
                        maximumLineCount: 1
                        caption: screen.fieldCaption("tglinspeksi")
                        text: "-"
                        font.bold: true
                    }
                }
            }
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
