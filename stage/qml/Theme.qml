pragma Singleton
import QtQuick

// Colours, type sizes and spacing shared by every screen of the kiosk.
QtObject {
    id: theme

    readonly property string fontFamily: "DejaVu Sans"

    readonly property int titleSize: 56
    readonly property int headingSize: 42
    readonly property int valueSize: 40
    readonly property int bodySize: 34
    readonly property int captionSize: 30

    readonly property color background: "#F5F3EE"
    readonly property color surface: "#FFFFFF"
    readonly property color surfaceAlt: "#E3E7EE"
    readonly property color primary: "#0E3A6B"
    // A name beginning with "on" + capital cannot take an initialiser in QML
    // (it reads as a signal handler), so onPrimary aliases a plain property.
    readonly property color inkOnPrimary: "#FFFFFF"
    readonly property alias onPrimary: theme.inkOnPrimary
    readonly property color accent: "#F2A516"
    readonly property color text: "#1A1E24"
    readonly property color mutedText: "#56606C"
    readonly property color line: "#C3CAD4"
    readonly property color exitColour: "#B42318"
    readonly property color homeColour: "#1E6B45"
    // The keyboard focus ring: dark amber, visible on every page and band colour.
    readonly property color focusRing: "#9A5B00"
    // Text that reads as good news on the page background.
    readonly property color goodText: "#2E7D32"

    // The four road-condition classes (baik, sedang, rusak ringan, rusak berat) and their ink.
    readonly property var conditionFills: ["#2E7D32", "#F2C230", "#E8772E", "#B42318"]
    readonly property var conditionInks: ["#FFFFFF", "#1A1E24", "#1A1E24", "#FFFFFF"]
    // The bridge condition grades 0 to 5 and their ink: dark ink on the light middle grades.
    readonly property var gradeTints: ["#2E7D4F", "#7FA83A", "#D9A21B", "#E0701F", "#C0392B", "#6E1A12"]
    readonly property var gradeInks: ["#FFFFFF", "#1A1E24", "#1A1E24", "#1A1E24", "#FFFFFF", "#FFFFFF"]

    // The tab of the bridge photo page that is shown: a pale amber, the accent's.
    readonly property color currentTab: "#FCEBC4"
    // Under a pressed button: darkens filled ones.
    readonly property color pressShade: "#000000"
    // The QR code's dark modules, on white, as phone readers expect.
    readonly property color qrInk: "#000000"

    // The overview map: land, sea and water, and a colour for each corridor as its legend names it.
    readonly property color mapNeighbourLand: "#E2DFD2"
    readonly property color mapProvince: "#EEF3DD"
    readonly property color mapBorder: "#8C927C"
    readonly property color mapSea: "#C9DFF0"
    readonly property color mapCoast: "#7FA9CF"
    readonly property color mapRiver: "#86B7DC"
    readonly property color mapSeaName: "#2F5A85"
    // The white casing under each corridor's line, and the plates under names and marks.
    readonly property color mapCasing: "#FFFFFF"
    readonly property color mapCapital: "#B42318"
    readonly property color mapTimur: "#C62828"
    readonly property color mapTengah: "#EF8A00"
    readonly property color mapHub1: "#2E7D32"
    readonly property color mapHub2: "#7B3FA0"
    readonly property color mapHub3: "#00838F"
    readonly property color mapHub4: "#8D5A2B"
    readonly property color mapMetro: "#1F3F8F"

    readonly property int margin: 40
    readonly property int buttonHeight: 120
}
