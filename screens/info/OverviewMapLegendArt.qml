pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The overview map's legend plate: it never changes, so the stage draws it once into an image
// (StaticArt), of the size of the screen's legend item (its heading and rows, 440, and the
// margins). Its words are read from that item, which names them all.
Item {
    width: 430
    height: 476

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.surface
        opacity: 0.95
        border.width: 2
        border.color: Theme.line

        Column {
            id: legendColumn
            x: 22
            y: 14
            spacing: 0

            Text {
                text: "KETERANGAN"
                textFormat: Text.PlainText
                Accessible.ignored: true
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.primary
                bottomPadding: 4
            }

            Repeater {
                model: [
                    { name: "Lintas Timur", colour: Theme.mapTimur, wide: true },
                    { name: "Lintas Tengah", colour: Theme.mapTengah, wide: true },
                    { name: "Penghubung I", colour: Theme.mapHub1, wide: false },
                    { name: "Penghubung II", colour: Theme.mapHub2, wide: false },
                    { name: "Penghubung III", colour: Theme.mapHub3, wide: false },
                    { name: "Penghubung IV", colour: Theme.mapHub4, wide: false },
                    { name: "Metropolitan", colour: Theme.mapMetro, wide: false }
                ]
                Row {
                    id: legendEntry
                    required property var modelData
                    spacing: 18
                    height: 38
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 64
                        height: legendEntry.modelData.wide ? 16 : 12
                        radius: height / 2
                        color: legendEntry.modelData.colour
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: legendEntry.modelData.name
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize
                        color: Theme.text
                    }
                }
            }

            Row {
                spacing: 18
                height: 48
                Item {
                    width: 64; height: 48
                    Rectangle {
                        anchors.centerIn: parent
                        width: 44; height: 44; radius: 22
                        color: Theme.mapCapital
                        border.width: 5; border.color: Theme.surface
                        Text { anchors.centerIn: parent; text: "\u2605"; textFormat: Text.PlainText; Accessible.ignored: true; font.family: Theme.fontFamily; font.pixelSize: 22; color: Theme.surface }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Ibu kota provinsi"
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.text
                }
            }
            Row {
                spacing: 18
                height: 44
                Item {
                    width: 64; height: 44
                    Rectangle {
                        anchors.centerIn: parent
                        width: 32; height: 32; radius: 16
                        color: Theme.text
                        border.width: 5; border.color: Theme.surface
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Kota"
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.text
                }
            }
            Row {
                spacing: 18
                height: 38
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    spacing: 8
                    Repeater {
                        model: 4
                        Rectangle { width: 10; height: 4; color: Theme.mapBorder }
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Batas provinsi"
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.text
                }
            }
        }
    }
}
