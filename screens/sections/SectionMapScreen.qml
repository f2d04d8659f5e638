import QtQuick
import RoadKiosk.Stage

// The map of a road section under a short header of its start and end. The
// stage draws the map picture above this content in the framed rectangle.
ScreenFrame {
    id: screen

    // The ids of the ways on to the section's data sheet, photos and survey, and of the footer's exit.
    property string infoId: ""
    property string photosId: ""
    property string surveyId: ""
    property string exitId: ""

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

    // The section's other pages, in the column left of the map, above the footer.
    Column {
        x: Theme.margin; y: 1300
        spacing: 20
        KioskButton { objectName: screen.infoId; width: 260; height: 110; text: "DATA RUAS" }
        KioskButton { objectName: screen.photosId; width: 260; height: 110; text: "FOTO" }
        KioskButton { objectName: screen.surveyId; width: 260; height: 110; text: "SURVEI" }
    }

    ScreenFooter {
        exitId: screen.exitId
    }
}
