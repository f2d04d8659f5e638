pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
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

    // Corridor routes in map coordinates (the stage's width by 1400).
    readonly property var routeTimur: [Qt.point(770, -10), Qt.point(790, 190), Qt.point(825, 420),
        Qt.point(760, 640), Qt.point(800, 860), Qt.point(850, 1050), Qt.point(870, 1180),
        Qt.point(900, 1420)]
    readonly property var routeTengah: [Qt.point(285, -10), Qt.point(330, 230), Qt.point(390, 430),
        Qt.point(440, 620), Qt.point(480, 820), Qt.point(530, 1010), Qt.point(570, 1220),
        Qt.point(610, 1420)]
    readonly property var routeHub1: [Qt.point(361, 330), Qt.point(480, 352), Qt.point(640, 312),
        Qt.point(814, 330)]
    readonly property var routeHub2: [Qt.point(440, 620), Qt.point(530, 560), Qt.point(610, 505),
        Qt.point(700, 560), Qt.point(760, 640)]
    readonly property var routeHub3: [Qt.point(530, 1010), Qt.point(572, 940), Qt.point(690, 905),
        Qt.point(800, 860)]
    readonly property var routeHub4: [Qt.point(120, 800), Qt.point(160, 852), Qt.point(320, 868),
        Qt.point(488, 850)]

    readonly property color colourTimur: Theme.mapTimur
    readonly property color colourTengah: Theme.mapTengah
    readonly property color colourHub1: Theme.mapHub1
    readonly property color colourHub2: Theme.mapHub2
    readonly property color colourHub3: Theme.mapHub3
    readonly property color colourHub4: Theme.mapHub4
    readonly property color colourMetro: Theme.mapMetro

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

            // The land, the sea, the roads and the plates never change: drawn once into a
            // layer that each frame of a pinch or a pan only copies. The layer is made just
            // after the screen is first shown, so that the tap that opens the map does not wait
            // for it.
            Item {
                id: staticLayers
                anchors.fill: parent
                layer.smooth: true

                Timer {
                    interval: 120
                    running: true
                    onTriggered: staticLayers.layer.enabled = true
                }

                // Neighbouring land.
                Rectangle {
                    anchors.fill: parent
                    color: Theme.mapNeighbourLand
                }

                Shape {
                    anchors.fill: parent

                    // The province.
                    ShapePath {
                        fillColor: Theme.mapProvince
                        strokeColor: Theme.mapBorder
                        strokeWidth: 4
                        strokeStyle: ShapePath.DashLine
                        dashPattern: [4, 3]
                        startX: 60; startY: 40
                        PathLine { x: 1050; y: 20 }
                        PathLine { x: 1050; y: 1385 }
                        PathLine { x: 150; y: 1382 }
                        PathLine { x: 72; y: 1125 }
                        PathLine { x: 28; y: 760 }
                        PathLine { x: 84; y: 380 }
                        PathLine { x: 60; y: 40 }
                    }

                    // The sea along the east coast.
                    ShapePath {
                        fillColor: Theme.mapSea
                        strokeColor: Theme.mapCoast
                        strokeWidth: 3
                        startX: 905; startY: -10
                        PathCubic { x: 930; y: 470; control1X: 860; control1Y: 150; control2X: 975; control2Y: 300 }
                        PathCubic { x: 955; y: 1000; control1X: 885; control1Y: 640; control2X: 990; control2Y: 820 }
                        PathCubic { x: 990; y: 1430; control1X: 920; control1Y: 1180; control2X: 1000; control2Y: 1300 }
                        PathLine { x: 1100; y: 1430 }
                        PathLine { x: 1100; y: -10 }
                        PathLine { x: 905; y: -10 }
                    }

                    // Two rivers running to the coast.
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: Theme.mapRiver
                        strokeWidth: 9
                        capStyle: ShapePath.RoundCap
                        startX: 40; startY: 560
                        PathCubic { x: 560; y: 700; control1X: 200; control1Y: 520; control2X: 380; control2Y: 760 }
                        PathCubic { x: 915; y: 780; control1X: 700; control1Y: 650; control2X: 800; control2Y: 820 }
                    }
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: Theme.mapRiver
                        strokeWidth: 7
                        capStyle: ShapePath.RoundCap
                        startX: 300; startY: 1380
                        PathCubic { x: 700; y: 1120; control1X: 420; control1Y: 1200; control2X: 560; control2Y: 1230 }
                        PathCubic { x: 950; y: 1060; control1X: 800; control1Y: 1040; control2X: 880; control2Y: 1100 }
                    }
                }

                Text {
                    x: 985
                    y: 760
                    rotation: 90
                    text: "LAUT"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 34
                    font.italic: true
                    font.letterSpacing: 10
                    color: Theme.mapSeaName
                }

                // Corridors: a white casing under each coloured line keeps crossings legible.
                Shape {
                    anchors.fill: parent

                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub1 } }
                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub2 } }
                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub3 } }
                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub4 } }
                    ShapePath { strokeColor: screen.colourHub1; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub1 } }
                    ShapePath { strokeColor: screen.colourHub2; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub2 } }
                    ShapePath { strokeColor: screen.colourHub3; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub3 } }
                    ShapePath { strokeColor: screen.colourHub4; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeHub4 } }

                    // The ring road around the capital.
                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 22; fillColor: "transparent"; PathAngleArc { centerX: 760; centerY: 640; radiusX: 92; radiusY: 84; startAngle: 0; sweepAngle: 360 } }
                    ShapePath { strokeColor: screen.colourMetro; strokeWidth: 12; fillColor: "transparent"; PathAngleArc { centerX: 760; centerY: 640; radiusX: 92; radiusY: 84; startAngle: 0; sweepAngle: 360 } }

                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 26; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeTengah } }
                    ShapePath { strokeColor: Theme.mapCasing; strokeWidth: 26; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeTimur } }
                    ShapePath { strokeColor: screen.colourTengah; strokeWidth: 16; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeTengah } }
                    ShapePath { strokeColor: screen.colourTimur; strokeWidth: 16; fillColor: "transparent"; capStyle: ShapePath.RoundCap; joinStyle: ShapePath.RoundJoin; PathPolyline { path: screen.routeTimur } }
                }

                // Scale bar, on a plate so it reads over any land colour; west of the
                // central corridor, where no road or name runs.
                Item {
                    x: 100; y: 410
                    width: 250; height: 104
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: Theme.surface
                        opacity: 0.9
                    }
                    Row {
                        x: 25; y: 18
                        Rectangle { width: 40; height: 16; color: Theme.text }
                        Rectangle { width: 40; height: 16; color: Theme.surface; border.width: 2; border.color: Theme.text }
                        Rectangle { width: 80; height: 16; color: Theme.text }
                    }
                    Text { x: 25 - width / 2; y: 40; text: "0"; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
                    Text { x: 105 - width / 2; y: 40; text: "20"; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
                    Text { x: 168; y: 40; text: "40 km"; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 30; color: Theme.text }
                }

                // North arrow over the sea.
                Item {
                    x: 952; y: 24
                    width: 100; height: 150
                    Rectangle {
                        anchors.fill: parent
                        radius: 14
                        color: Theme.surface
                        opacity: 0.85
                    }
                    Shape {
                        x: 20; y: 52
                        width: 60; height: 86
                        ShapePath {
                            fillColor: Theme.text
                            strokeColor: Theme.text
                            strokeWidth: 2
                            startX: 30; startY: 0
                            PathLine { x: 58; y: 86 }
                            PathLine { x: 30; y: 64 }
                            PathLine { x: 30; y: 0 }
                        }
                        ShapePath {
                            fillColor: Theme.surface
                            strokeColor: Theme.text
                            strokeWidth: 2
                            startX: 30; startY: 0
                            PathLine { x: 2; y: 86 }
                            PathLine { x: 30; y: 64 }
                            PathLine { x: 30; y: 0 }
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 4
                        text: "U"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: 38
                        font.bold: true
                        color: Theme.text
                    }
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

            Rectangle {
                id: legend
                objectName: "petaLegend"

                property real scaleX: 1
                property real scaleY: 1

                x: 24
                y: 912
                width: 430
                height: legendColumn.height + 36
                radius: 16
                color: Theme.surface
                opacity: 0.95
                border.width: 2
                border.color: Theme.line
                transform: Scale { xScale: legend.scaleX; yScale: legend.scaleY }
                // The legend read as one: its heading, then each kind of line and mark.
                Accessible.role: Accessible.StaticText
                Accessible.name: "Keterangan: Lintas Timur, Lintas Tengah, Penghubung I, Penghubung II, Penghubung III, "
                                 + "Penghubung IV, Metropolitan, ibu kota provinsi, kota, batas provinsi"

                Column {
                    id: legendColumn
                    x: 22
                    y: 14
                    spacing: 0

                    Text {
                        text: "KETERANGAN"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySize
                        font.bold: true
                        color: Theme.primary
                        bottomPadding: 4
                    }

                    Repeater {
                        model: [
                            { name: "Lintas Timur", colour: screen.colourTimur, wide: true },
                            { name: "Lintas Tengah", colour: screen.colourTengah, wide: true },
                            { name: "Penghubung I", colour: screen.colourHub1, wide: false },
                            { name: "Penghubung II", colour: screen.colourHub2, wide: false },
                            { name: "Penghubung III", colour: screen.colourHub3, wide: false },
                            { name: "Penghubung IV", colour: screen.colourHub4, wide: false },
                            { name: "Metropolitan", colour: screen.colourMetro, wide: false }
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
                                Text { anchors.centerIn: parent; text: "\u2605"; textFormat: Text.PlainText; font.family: Theme.fontFamily; font.pixelSize: 22; color: Theme.surface }
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Ibu kota provinsi"
                            textFormat: Text.PlainText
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
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.captionSize
                            color: Theme.text
                        }
                    }
                }
            }
        }
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
