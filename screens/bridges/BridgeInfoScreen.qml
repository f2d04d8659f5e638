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

    // Element, unit and share of the row's width of the cells that share one
    // plain layout; their ids and captions come with the screen's fields.
    readonly property var dimensionCells: [
        { element: "panjangjbt", unit: "m", spoken: "meter", share: 0.25 },
        { element: "lebarjbt", unit: "m", spoken: "meter", share: 0.25 },
        { element: "lebarjl", unit: "m", spoken: "meter", share: 0.25 },
        { element: "jmlbentang", unit: "", spoken: "", share: 0.25 }
    ]
    readonly property var constructionCells: [
        { element: "bangatas", unit: "", spoken: "", share: 0.28 },
        { element: "tahunjbt", unit: "", spoken: "", share: 0.2 },
        { element: "cadin", unit: "", spoken: "", share: 0.24 },
        { element: "statusjbt", unit: "", spoken: "", share: 0.28 }
    ]
    // The overall grade comes last and stands out.
    readonly property var gradeCells: [
        { element: "kondisiba", overall: false },
        { element: "kondisilt", overall: false },
        { element: "kondisibb", overall: false },
        { element: "kondisidas", overall: false },
        { element: "kondisijbt", overall: true }
    ]
    readonly property var gradeScale: [
        { grade: "0", word: "baik", tint: Theme.gradeTints[0], ink: Theme.gradeInks[0] },
        { grade: "1", word: "rusak kecil", tint: Theme.gradeTints[1], ink: Theme.gradeInks[1] },
        { grade: "2", word: "rusak ringan", tint: Theme.gradeTints[2], ink: Theme.gradeInks[2] },
        { grade: "3", word: "rusak berat", tint: Theme.gradeTints[3], ink: Theme.gradeInks[3] },
        { grade: "4", word: "kritis", tint: Theme.gradeTints[4], ink: Theme.gradeInks[4] },
        { grade: "5", word: "runtuh", tint: Theme.gradeTints[5], ink: Theme.gradeInks[5] }
    ]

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

        // Dimensions, then construction: four plain cells each.
        Repeater {
            model: [
                { heading: "UKURAN", cells: screen.dimensionCells },
                { heading: "KONSTRUKSI", cells: screen.constructionCells }
            ]

            Card {
                id: group
                required property var modelData
                width: 1000
                height: groupBody.implicitHeight + 40

                Column {
                    id: groupBody
                    x: 24; y: 20
                    width: screen.inner
                    spacing: 8

                    CardHeading {
                        text: group.modelData.heading
                    }
                    Row {
                        spacing: 16
                        Repeater {
                            model: group.modelData.cells

                            Column {
                                id: cell
                                required property var modelData
                                width: (screen.inner - 3 * 16) * modelData.share

                                FieldCaption { width: parent.width; text: screen.fieldCaption(cell.modelData.element) }
                                Item {
                                    width: parent.width
                                    height: value.height

                                    KioskField {
                                        id: value
                                        objectName: screen.fieldId(cell.modelData.element)
                                        width: parent.width - unit.implicitWidth - 8
                                        height: Math.ceil(Theme.valueSize * 1.18)
                                        maximumLineCount: 1
                                        caption: screen.fieldCaption(cell.modelData.element)
                                        // Heard as "Panjang, 46, meter": the unit drawn beside it.
                                        description: cell.modelData.spoken
                                        text: "-"
                                    }
                                    Text {
                                        id: unit
                                        x: Math.min(value.contentWidth, value.width) + 8
                                        anchors.baseline: value.baseline
                                        text: cell.modelData.unit
                                        textFormat: Text.PlainText
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.bodySize
                                        color: Theme.mutedText
                                    }
                                }
                            }
                        }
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
                    Repeater {
                        model: screen.gradeCells

                        Column {
                            id: gradeCell
                            required property var modelData
                            width: (screen.inner - 4 * 12) / 5
                            spacing: 6

                            FieldCaption {
                                width: parent.width
                                height: 2 * font.pixelSize * 1.2
                                // Under the heading KONDISI the label leaves its first word out.
                                text: {
                                    const word = screen.fieldCaption(gradeCell.modelData.element).replace(/^\S+\s+/, "");
                                    return word.charAt(0).toUpperCase() + word.slice(1);
                                }
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignBottom
                                font.bold: gradeCell.modelData.overall
                                color: gradeCell.modelData.overall ? Theme.text : Theme.mutedText
                            }
                            Rectangle {
                                width: parent.width
                                height: 104
                                radius: 12
                                color: gradeCell.modelData.overall ? Theme.primary : Theme.surfaceAlt
                                border.color: gradeCell.modelData.overall ? Theme.accent : Theme.line
                                border.width: gradeCell.modelData.overall ? 4 : 2

                                KioskField {
                                    objectName: screen.fieldId(gradeCell.modelData.element)
                                    caption: screen.fieldCaption(gradeCell.modelData.element)
                                    maximumLineCount: 1
                                    anchors.fill: parent
                                    anchors.margins: 6
                                    text: "-"
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font.pixelSize: 64
                                    font.bold: true
                                    color: gradeCell.modelData.overall ? Theme.onPrimary : Theme.text
                                    fontSizeMode: Text.Fit
                                    minimumPixelSize: Theme.captionSize
                                }
                            }
                        }
                    }
                }

                // Legend of the grade scale.
                Row {
                    spacing: 8
                    Repeater {
                        model: screen.gradeScale

                        Column {
                            id: step
                            required property var modelData
                            width: (screen.inner - 5 * 8) / 6
                            spacing: 4

                            Rectangle {
                                width: parent.width
                                height: 44
                                radius: 8
                                color: step.modelData.tint
                                Text {
                                    anchors.centerIn: parent
                                    text: step.modelData.grade
                                    textFormat: Text.PlainText
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.captionSize
                                    font.bold: true
                                    color: step.modelData.ink
                                }
                            }
                            FieldCaption {
                                width: parent.width
                                text: step.modelData.word
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }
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
