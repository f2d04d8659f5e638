import QtQuick
import RoadKiosk.Stage

// The map of a road section under a short header of its start and end. The
// stage draws the map picture above this content in the framed rectangle.
ScreenFrame {
    id: screen

    property string code: ""

    showHeader: false

    SectionTitleBand {
        id: band
        heading: "PETA RUAS"
        frame: screen
    }

    SectionEndpointTable {
        x: Theme.margin; y: 208
        width: 1000
        height: implicitHeight
        valueSize: Theme.valueSize
        frame: screen
        coordStartAccessibleName: "Koordinat titik awal"
        coordStartAccessibleDescription: "Lintang di atas, bujur di bawah"
    }

    // Where the stage draws the map picture, about 431 x 1134 units.
    SectionPictureFrame {
        x: 325; y: 530
        width: 431; height: 1134
        label: "PETA"
        shows: "Peta ruas " + band.nameText
    }

    KioskButton {
        objectName: "BTIN12" + screen.code
        x: Theme.margin; y: 1750
        width: 300
        text: "DATA RUAS"
        kind: "back"
    }
    KioskButton {
        objectName: "BTFT12" + screen.code
        x: 360; y: 1750
        width: 205
        text: "FOTO"
    }
    KioskButton {
        objectName: "BTS12" + screen.code
        x: 585; y: 1750
        width: 205
        text: "SURVEI"
    }
    KioskButton {
        objectName: "BTX12" + screen.code
        x: 810; y: 1750
        width: 230
        text: "KELUAR"
        kind: "exit"
    }
}
