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

    // The animation screen: sky, sun and moon, land, river, bridge, traffic and lamps.
    readonly property color animSkyDayTop: "#4F9BD9"
    readonly property color animSkyDayHorizon: "#C4E6F7"
    readonly property color animSkyNightTop: "#081230"
    readonly property color animSkyNightHorizon: "#2B3F6B"
    readonly property color animDuskClear: "#00F08A4B"
    readonly property color animDusk: "#F08A4B"
    readonly property color animStar: "#FFFFFF"
    readonly property color animSunHalo: "#FFF0B3"
    readonly property color animSun: "#FFD23F"
    readonly property color animMoon: "#F4F1DE"
    readonly property color animMoonCrater: "#DAD5BC"
    readonly property color animHills: "#6F9E63"
    readonly property color animNightShade: "#0B1633"
    readonly property color animTownWalls: "#7D8CA3"
    readonly property color animGround: "#86BC62"
    readonly property color animValley: "#5E9448"
    readonly property color animRiver: "#4F8FC4"
    readonly property color animRipple: "#FFFFFF"
    readonly property color animBoatHull: "#8B4A2B"
    readonly property color animBoatCabin: "#F5F3EE"
    readonly property color animBoatWindow: "#4F8FC4"
    readonly property color animBridgeStone: "#8E9AA8"
    readonly property color animBridgePier: "#7A8592"
    readonly property color animDeckGirder: "#A4AFBB"
    readonly property color animRoadSurface: "#50555C"
    readonly property color animLaneMark: "#F5F3EE"
    readonly property color animLitWindow: "#FFD866"
    readonly property color animTruck: "#E0A526"
    readonly property color animCarGreen: "#2E7D32"
    readonly property color animCarWhite: "#F5F3EE"
    readonly property color animCarRed: "#C62828"
    readonly property color animBus: "#1F5FA8"
    readonly property color animCarPurple: "#7B3FA0"
    readonly property color animRailing: "#D7DDE4"
    readonly property color animLampPost: "#3A3F45"
    readonly property color animLampLit: "#FFE9A0"
    readonly property color animLampUnlit: "#C9CFD6"
    readonly property color animLampGlow: "#FFE08A"
    readonly property color animCloud: "#FFFFFF"

    // The animation's vehicles: glass, lamps, shadow, cab, chassis and wheels.
    readonly property color vehicleBeam: "#FFF3B0"
    readonly property color vehicleBeamFaded: "#00FFF3B0"
    readonly property color vehicleGlass: "#BFE0F2"
    readonly property color vehicleShadow: "#30000000"
    readonly property color vehicleHeadlamp: "#FFF6C8"
    readonly property color vehicleTailLamp: "#E53935"
    readonly property color vehicleStripe: "#FFFFFF"
    readonly property color vehicleOutline: "#33000000"
    readonly property color vehicleCab: "#2B5C8A"
    readonly property color vehicleChassis: "#3A3F45"
    readonly property color vehicleTyre: "#22252A"
    readonly property color vehicleHubSpoke: "#9AA3AD"
    readonly property color vehicleHub: "#C9D0D8"

    // The introduction: its sky, land and road.
    readonly property color introSkyTop: "#0A2C52"
    readonly property color introSkyHorizon: "#123F73"
    readonly property color introLand: "#0B2F57"
    readonly property color introRoad: "#27323F"

    // The drawn symbols of a notice for what is not here yet.
    readonly property color placeholderGlint: "#9FB6D1"
    readonly property color placeholderLens: "#2B5C8A"
    readonly property color placeholderMapShade: "#CFE3C0"
    readonly property color placeholderMapLight: "#E9F1DD"
    readonly property color placeholderMapRoute: "#C62828"
    readonly property color placeholderPin: "#B42318"
    readonly property color placeholderPinHole: "#FFFFFF"
}
