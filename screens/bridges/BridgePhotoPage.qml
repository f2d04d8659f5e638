pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// One of the three photo pages of a bridge. The two photos are drawn by the
// stage on its picture layer, over the two frames below; this content only
// names the views and carries the page's own controls.
ScreenFrame {
    id: screen

    property string bridge: "001001"
    property string page: "a"

    title: "FOTO JEMBATAN"
    subtitle: pages[page].subtitle

    // Everything that differs between the pages. Page a alone shows the
    // bridge's number and name and has the way back to the data sheet and Exit;
    // pages b and c lead only to the other pages.
    readonly property var pages: ({
        "a": {
            subtitle: "Halaman foto 1 dari 3: awal dan akhir jembatan",
            upper: "AWAL JEMBATAN",
            lower: "AKHIR JEMBATAN",
            heading: "",
            note: "",
            currentSlot: 0,
            currentCaption: "AWAL / AKHIR",
            switches: [
                { id: "NA2", caption: "TEPI KIRI / KANAN", slot: 1 },
                { id: "NA3", caption: "TAMPAK KIRI / KANAN", slot: 2 }
            ],
            footer: [
                { id: "BTIN17", caption: "DATA JEMBATAN", kind: "back", x: 40, w: 440 },
                { id: "BTX17", caption: "KELUAR", kind: "exit", x: 740, w: 300 }
            ],
            hint: ""
        },
        "b": {
            subtitle: "Halaman foto 2 dari 3: tepi kiri dan tepi kanan",
            upper: "TEPI KIRI",
            lower: "TEPI KANAN",
            heading: "TEPI KIRI DAN TEPI KANAN",
            note: "Jembatan dilihat dari tepi kirinya dan dari tepi kanannya.",
            currentSlot: 1,
            currentCaption: "TEPI KIRI / KANAN",
            switches: [
                { id: "NB1", caption: "AWAL / AKHIR", slot: 0 },
                { id: "NB3", caption: "TAMPAK KIRI / KANAN", slot: 2 }
            ],
            footer: [],
            hint: "Data jembatan dan tombol keluar ada di halaman AWAL / AKHIR."
        },
        "c": {
            subtitle: "Halaman foto 3 dari 3: tampak kiri dan tampak kanan",
            upper: "TAMPAK KIRI",
            lower: "TAMPAK KANAN",
            heading: "TAMPAK KIRI DAN TAMPAK KANAN",
            note: "Jembatan dilihat dari sisi kirinya dan dari sisi kanannya.",
            currentSlot: 2,
            currentCaption: "TAMPAK KIRI / KANAN",
            switches: [
                { id: "NC1", caption: "AWAL / AKHIR", slot: 0 },
                { id: "NC2", caption: "TEPI KIRI / KANAN", slot: 1 }
            ],
            footer: [],
            hint: "Data jembatan dan tombol keluar ada di halaman AWAL / AKHIR."
        }
    })

    // Bridge number and name, where the page has these fields.
    Repeater {
        model: screen.fields.length > 0 ? [screen.fields] : []

        Column {
            id: identity
            required property var modelData
            x: Theme.margin; y: 250
            width: 1000
            spacing: 6

            KioskField {
                objectName: screen.fieldId("nomorjbt")
                width: parent.width
                caption: screen.fieldCaption("nomorjbt")
                maximumLineCount: 1
                text: "-"
                font.bold: true
                color: Theme.mutedText
            }
            KioskField {
                objectName: screen.fieldId("namajbt")
                width: parent.width
                caption: screen.fieldCaption("namajbt")
                text: "-"
                font.pixelSize: 48
                font.bold: true
                color: Theme.primary
                maximumLineCount: 2
            }
        }
    }

    // What the page shows (pages b and c, which carry no fields).
    Column {
        x: Theme.margin; y: 226
        width: 1000
        spacing: 10
        Text {
            width: parent.width
            text: screen.pages[screen.page].heading
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headingSize
            font.bold: true
            color: Theme.primary
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: screen.pages[screen.page].note
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            color: Theme.mutedText
            wrapMode: Text.WordWrap
        }
    }

    // The two photo areas, upper and lower, each with its view named above it.
    // The frame shows only where a photo is missing.
    Repeater {
        model: [
            { y: 530, view: screen.pages[screen.page].upper },
            { y: 1120, view: screen.pages[screen.page].lower }
        ]

        Item {
            id: slot
            required property var modelData

            Row {
                x: 250; y: slot.modelData.y - 62
                spacing: 14
                Rectangle {
                    width: 12; height: 44; radius: 4
                    color: Theme.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: slot.modelData.view
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.text
                }
            }

            Rectangle {
                x: 250 - 4; y: slot.modelData.y - 4
                width: 580 + 8; height: 435 + 8
                radius: 6
                color: Theme.surfaceAlt
                border.color: Theme.line
                border.width: 4
                Accessible.role: Accessible.Graphic
                Accessible.name: "Foto jembatan, " + slot.modelData.view

                Text {
                    anchors.centerIn: parent
                    text: "Foto tidak tersedia"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.mutedText
                }
            }
        }
    }

    // Page tabs under the lower photo: the current page as a marked label,
    // the other two as buttons.
    Rectangle {
        x: Theme.margin + screen.pages[screen.page].currentSlot * 340; y: 1570
        width: 320; height: Theme.buttonHeight
        radius: 16
        color: "#FCEBC4"

        Rectangle {
            x: 0; y: parent.height - 12
            width: parent.width; height: 12
            radius: 6
            color: Theme.accent
        }
        Text {
            anchors.fill: parent
            anchors.margins: 16
            anchors.bottomMargin: 22
            text: screen.pages[screen.page].currentCaption
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.text
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.captionSize
        }
    }

    Repeater {
        model: screen.pages[screen.page].switches

        KioskButton {
            required property var modelData
            objectName: modelData.id + screen.bridge
            x: Theme.margin + modelData.slot * 340; y: 1570
            width: 320
            text: modelData.caption
        }
    }

    Repeater {
        model: screen.pages[screen.page].footer

        KioskButton {
            required property var modelData
            objectName: modelData.id + screen.bridge
            x: modelData.x; y: 1750
            width: modelData.w
            text: modelData.caption
            kind: modelData.kind
        }
    }

    Text {
        x: Theme.margin; y: 1750
        width: 1000; height: Theme.buttonHeight
        text: screen.pages[screen.page].hint
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }
}
