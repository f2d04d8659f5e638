pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// Road condition at a glance: the network's "mantap" share (good or fair) as
// one big number, then one stacked bar per corridor. The figures come from the
// screen's content, as texts; shares are in percent, with a decimal comma.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // The ids of the footer's controls, from the screen's row.
    property string homeId: ""
    property string exitId: ""

    // What the content gives: the network's length, mantap share and four condition
    // shares, and per corridor its name, length, mantap share and the shares
    // baik, sedang, rusakRingan and rusakBerat.
    property string networkLength: ""
    property string networkMantap: ""
    property var networkShares: ["", "", "", ""]
    property var corridors: []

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
        // A screen reader hears the headline as one sentence; the legend below reads the shares.
        Accessible.role: Accessible.StaticText
        Accessible.name: "Mantap " + screen.networkMantap + ", kondisi baik dan sedang, dari " + screen.networkLength
                         + " jalan nasional"

        Text {
            id: mantapFigure
            x: 36
            y: 18
            text: screen.networkMantap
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
                text: "kondisi baik dan sedang, dari " + screen.networkLength + " jalan nasional"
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
            labels: screen.networkShares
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
                model: ["Baik", "Sedang", "Rusak Ringan", "Rusak Berat"]

                Item {
                    id: share
                    required property string modelData
                    required property int index
                    width: (networkBar.width - 40) / 2
                    height: 48
                    Accessible.role: Accessible.StaticText
                    Accessible.name: share.modelData + " " + screen.networkShares[share.index] + "%"

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 8
                        color: Theme.conditionFills[share.index]
                    }
                    Text {
                        x: 56
                        anchors.verticalCenter: parent.verticalCenter
                        text: share.modelData
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        color: Theme.text
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: screen.networkShares[share.index] + "%"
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
            model: screen.corridors

            Column {
                width: screen.width - 2 * Theme.margin
                spacing: 6

                id: corridor
                required property var modelData
                // One line per corridor to a screen reader: its name, length and every share.
                Accessible.role: Accessible.StaticText
                Accessible.name: corridor.modelData.name + ", " + corridor.modelData.length + ", mantap "
                                 + corridor.modelData.mantap + ", baik " + corridor.modelData.baik + "%, sedang "
                                 + corridor.modelData.sedang + "%, rusak ringan " + corridor.modelData.rusakRingan
                                 + "%, rusak berat " + corridor.modelData.rusakBerat + "%"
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
                        text: corridor.modelData.length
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
                    labels: [corridor.modelData.baik, corridor.modelData.sedang,
                        corridor.modelData.rusakRingan, corridor.modelData.rusakBerat]
                }
            }
        }
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
