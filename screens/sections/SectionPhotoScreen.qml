import QtQuick
import RoadKiosk.Stage

// Two photos of a road section under a short header of its start and end.
// The photos themselves are drawn by the stage above this content, in the two
// framed rectangles, so nothing else may lie there.
ScreenFrame {
    id: screen

    // The ids of the ways on to the section's data sheet, map and survey, and of the footer's exit.
    property string infoId: ""
    property string mapId: ""
    property string surveyId: ""
    property string exitId: ""

    showHeader: false

    SectionTitleBand {
        id: band
        heading: "FOTO RUAS"
        frame: screen
    }

    SectionEndpointTable {
        x: Theme.margin; y: 208
        width: 1000
        height: implicitHeight
        showStations: true
        frame: screen
        coordStartAccessibleName: "Koordinat titik awal"
        coordStartAccessibleDescription: "Lintang di atas, bujur di bawah"
    }

    SectionPictureFrame {
        x: 250; y: 530
        width: 580; height: 435
        label: "FOTO"
        shows: "Foto atas ruas " + band.nameText
    }
    SectionPictureFrame {
        x: 250; y: 1120
        width: 580; height: 435
        label: "FOTO"
        shows: "Foto bawah ruas " + band.nameText
    }

    // The section's other pages, between the lower photo and the footer.
    Row {
        x: Theme.margin; y: 1590
        spacing: 20
        KioskButton { objectName: screen.infoId; width: 320; height: 110; text: "DATA RUAS" }
        KioskButton { objectName: screen.mapId; width: 320; height: 110; text: "PETA" }
        KioskButton { objectName: screen.surveyId; width: 320; height: 110; text: "SURVEI" }
    }

    ScreenFooter {
        exitId: screen.exitId
    }
}
