pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// Overview of the national road network. The clip petar1 and the named items
// inside it are moved and scaled in place by the pinch and pan handlers, so
// each of them carries scaleX/scaleY (origin top-left) and plain x/y.
ScreenFrame {
    id: screen

    // The ids of the map that pinches and pans and of the footer's controls, from the screen's row.
    property string mapId: ""
    property string homeId: ""
    property string exitId: ""

    // The towns, as the rows give them: id, name, x and y of the dot, labelSide
    // ("right", "left" or "above") and capital ("yes" or "no").
    property var towns: []

    title: "PETA JARINGAN JALAN NASIONAL"
    subtitle: "Koridor dan kota utama provinsi (peta ikhtisar)"

    Text {
        // Narrow enough that the line breaks after the comma.
        x: (screen.width - width) / 2
        y: 208
        width: 700
        text: "Cubit dengan dua jari untuk memperbesar, geser untuk memindahkan"
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    // The window the map is seen through; a map moved out of it disappears.
    Item {
        x: 0
        y: 290
        width: screen.width
        height: 1400
        clip: true

        Item {
            id: map
            objectName: screen.mapId

            property real scaleX: 1
            property real scaleY: 1

            x: 0
            y: 0
            width: screen.width
            height: 1400
            transform: Scale { xScale: map.scaleX; yScale: map.scaleY }

            // The land, the sea, the roads and the plates never change: drawn once into an image
            // that the tap's frame and each frame of a pinch or a pan only copy.
            StaticArt {
                anchors.fill: parent
                name: "OverviewMapArt"
            }
            // The art's words, where they stand on it, for a screen reader.
            Repeater {
                model: [{ name: "LAUT", x: 985, y: 700, w: 50, h: 170 }, { name: "0", x: 110, y: 450, w: 30, h: 40 },
                    { name: "20", x: 185, y: 450, w: 40, h: 40 }, { name: "40 km", x: 268, y: 450, w: 80, h: 40 },
                    { name: "U", x: 990, y: 28, w: 24, h: 44 }]
                Item {
                    required property var modelData
                    x: modelData.x
                    y: modelData.y
                    width: modelData.w
                    height: modelData.h
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.name
                }
            }

            // Towns, from the rows: each with its dot's centre on the map and where its name stands.
            Repeater {
                model: screen.towns

                OverviewTownMarker {
                    required property var modelData
                    objectName: modelData.id
                    name: modelData.name
                    capital: modelData.capital === "yes"
                    labelSide: modelData.labelSide
                    x: Number(modelData.x) - dotX
                    y: Number(modelData.y) - dotY
                }
            }

            Item {
                id: legend
                objectName: "petaLegend"

                property real scaleX: 1
                property real scaleY: 1

                x: 24
                y: 912
                // The size of its art (OverviewMapLegendArt).
                width: 430
                height: 476
                transform: Scale { xScale: legend.scaleX; yScale: legend.scaleY }
                // The legend read as one: its heading, then each kind of line and mark.
                Accessible.role: Accessible.StaticText
                Accessible.name: "Keterangan: Lintas Timur, Lintas Tengah, Penghubung I, Penghubung II, Penghubung III, "
                                 + "Penghubung IV, Metropolitan, ibu kota provinsi, kota, batas provinsi"

                // Its plate never changes: drawn once into an image, like the map's land.
                StaticArt {
                    anchors.fill: parent
                    name: "OverviewMapLegendArt"
                }
            }
        }
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
