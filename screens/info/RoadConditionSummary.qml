pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// Road condition at a glance: the network's "mantap" share (good or fair) as
// one big number, then one stacked bar per corridor. The figures are fixed
// content, not read from any file; corridor shares add up to 100 and the
// network figures are the length-weighted means of the corridors.
ScreenFrame {
    id: screen

    title: "KONDISI JALAN NASIONAL"
    subtitle: "Persentase panjang jalan menurut kondisi permukaan"

    // Card with the headline figure and the whole network's bar.
    Rectangle {
        x: Theme.margin
        y: 236
        width: screen.width - 2 * Theme.margin
        height: 470
        radius: 20
        color: Theme.surface
        border.width: 2
        border.color: Theme.line

        Text {
            id: mantapFigure
            x: 36
            y: 18
            text: "77,8%"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 160
            font.bold: true
            color: Theme.goodText
        }

        Column {
            anchors.left: mantapFigure.right
            anchors.leftMargin: 28
            anchors.right: parent.right
            anchors.rightMargin: 30
            anchors.verticalCenter: mantapFigure.verticalCenter
            spacing: 6

            Text {
                text: "MANTAP"
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headingSize
                font.bold: true
                color: Theme.text
            }
            Text {
                width: parent.width
                text: "kondisi baik dan sedang, dari 1.092 km jalan nasional"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Theme.mutedText
            }
        }

        FieldCaption {
            x: 36
            y: 214
            text: "Seluruh jaringan"
        }

        ConditionStackedBar {
            id: networkBar
            x: 36
            y: 256
            width: parent.width - 72
            height: 64
            shares: [49.4, 28.4, 13.8, 8.4]
            labels: ["49,4", "28,4", "13,8", "8,4"]
        }

        // The legend doubles as the network's figures, so the thin slices
        // that cannot hold their figure are still read here.
        Grid {
            x: 36
            y: 344
            columns: 2
            columnSpacing: 40
            rowSpacing: 10

            Repeater {
                model: [
                    { name: "Baik", figure: "49,4%", colour: Theme.conditionFills[0] },
                    { name: "Sedang", figure: "28,4%", colour: Theme.conditionFills[1] },
                    { name: "Rusak Ringan", figure: "13,8%", colour: Theme.conditionFills[2] },
                    { name: "Rusak Berat", figure: "8,4%", colour: Theme.conditionFills[3] }
                ]

                Item {
                    id: share
                    required property var modelData
                    width: (networkBar.width - 40) / 2
                    height: 48

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 8
                        color: share.modelData.colour
                    }
                    Text {
                        x: 56
                        anchors.verticalCenter: parent.verticalCenter
                        text: share.modelData.name
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: share.modelData.figure
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                        color: Theme.text
                    }
                }
            }
        }
    }

    Column {
        x: Theme.margin
        y: 742
        width: screen.width - 2 * Theme.margin
        spacing: 30

        Repeater {
            model: [
                { name: "Lintas Timur", km: "318 km", mantap: "86%", shares: [62, 24, 9, 5] },
                { name: "Lintas Tengah", km: "276 km", mantap: "78%", shares: [48, 30, 14, 8] },
                { name: "Penghubung I", km: "142 km", mantap: "74%", shares: [41, 33, 16, 10] },
                { name: "Penghubung II", km: "118 km", mantap: "68%", shares: [37, 31, 19, 13] },
                { name: "Penghubung III", km: "96 km", mantap: "72%", shares: [45, 27, 17, 11] },
                { name: "Penghubung IV", km: "84 km", mantap: "63%", shares: [29, 34, 22, 15] },
                { name: "Metropolitan", km: "58 km", mantap: "92%", shares: [70, 22, 6, 2] }
            ]

            Column {
                width: screen.width - 2 * Theme.margin
                spacing: 6

                id: corridor
                required property var modelData
                Item {
                    width: parent.width
                    height: corridorName.height

                    Text {
                        id: corridorName
                        text: corridor.modelData.name
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                        color: Theme.text
                    }
                    Text {
                        anchors.left: corridorName.right
                        anchors.leftMargin: 18
                        anchors.baseline: corridorName.baseline
                        text: corridor.modelData.km
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.captionSize
                        color: Theme.mutedText
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.baseline: corridorName.baseline
                        text: "mantap " + corridor.modelData.mantap
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                        color: Theme.goodText
                    }
                }

                ConditionStackedBar {
                    width: parent.width
                    height: 58
                    shares: corridor.modelData.shares
                    labels: corridor.modelData.shares
                }
            }
        }
    }

    ScreenFooter {
        homeId: "BTHIF1"
        exitId: "BTXIF1"
    }
}
