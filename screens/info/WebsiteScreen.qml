import QtQuick
import QtQuick.Shapes
import RoadKiosk.Stage

// The operator's website: the address to read, a button that opens it in the
// browser and a QR code for phones. Address and code come from the program.
ScreenFrame {
    id: screen
    keptBetweenVisits: true

    // The ids of the website button and of the footer's controls, from the screen's row.
    property string websiteId: ""
    property string homeId: ""
    property string exitId: ""

    property string address: ""
    // 0 in the kiosk session, where the button opens nothing and the code is the way to the site.
    property int opensInBrowser: 1
    // The code's size in modules and its dark modules as one SVG path in module units.
    property int qrModules: 0
    property string qrPath: ""

    // Whole units per module keep the modules crisp; 4 modules of quiet zone
    // on every side, as phone readers expect.
    readonly property int qrModuleSize: qrModules > 0 ? Math.max(1, Math.floor(560 / (qrModules + 8))) : 0
    // Without the button the code moves up into its place.
    readonly property int qrShift: opensInBrowser ? 0 : -170

    title: "SITUS WEB"
    subtitle: "Informasi jalan nasional selengkapnya di internet"

    FieldCaption {
        x: Theme.margin
        y: 236
        width: screen.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        text: "Alamat situs web"
    }

    Text {
        x: Theme.margin
        y: 282
        width: screen.width - 2 * Theme.margin
        height: 150
        text: screen.address
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.titleSize
        font.bold: true
        color: Theme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.bodySize
        elide: Text.ElideRight
    }

    Text {
        x: Theme.margin
        y: 452
        width: screen.width - 2 * Theme.margin
        text: screen.opensInBrowser
              ? "Sentuh tombol BUKA SITUS WEB untuk membuka situs ini di peramban (browser), di jendela baru. Layar ini tetap terbuka."
              : "Kios ini tidak membuka peramban. Pindai kode QR di bawah dengan kamera ponsel Anda untuk membuka situs ini di ponsel."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        color: Theme.text
        lineHeight: 1.15
    }

    // In the kiosk session the button would open nothing: it is not shown, and the code is the way.
    KioskButton {
        objectName: screen.websiteId
        visible: screen.opensInBrowser === 1
        x: (screen.width - width) / 2
        y: 612
        width: 640
        height: 140
        kind: "normal"
        iconText: "\u2197"
        text: "BUKA SITUS WEB"
    }

    Text {
        x: Theme.margin
        y: 806 + screen.qrShift
        width: screen.width - 2 * Theme.margin
        visible: screen.qrModules > 0
        text: screen.opensInBrowser ? "Atau pindai kode QR ini dengan kamera ponsel Anda untuk membuka situs yang sama di ponsel."
                                    : "Kode QR situs web"
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        color: Theme.text
        lineHeight: 1.15
    }

    // The code on white, quiet zone included; nothing at all when there is no code. The dark
    // modules are one path, scaled from module units, so the code is one shape to draw.
    Rectangle {
        id: qrPlate
        visible: screen.qrModules > 0
        width: screen.qrModuleSize * (screen.qrModules + 8)
        height: width
        x: Math.round((screen.width - width) / 2)
        y: Math.round(920 + screen.qrShift + (600 - height) / 2)
        color: Theme.surface
        Accessible.role: Accessible.Graphic
        Accessible.name: "Kode QR alamat situs web " + screen.address

        Shape {
            x: 4 * screen.qrModuleSize
            y: 4 * screen.qrModuleSize
            width: screen.qrModules
            height: screen.qrModules
            scale: screen.qrModuleSize
            transformOrigin: Item.TopLeft

            ShapePath {
                fillColor: Theme.qrInk
                strokeWidth: -1
                PathSvg { path: screen.qrPath }
            }
        }
    }

    FieldCaption {
        x: Theme.margin
        y: 1548 + screen.qrShift
        width: screen.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        visible: screen.qrModules > 0
        text: "Arahkan kamera ponsel ke kode ini"
    }

    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
