pragma ComponentBehavior: Bound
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
    // Where the stage draws the map (x, y, width and height).
    property var pictures: []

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

    // The frame beneath the map, where the stage draws it.
    Repeater {
        model: screen.pictures

        PictureFrame {
            required property var modelData
            x: Number(modelData.x); y: Number(modelData.y)
            width: Number(modelData.width); height: Number(modelData.height)
            label: "PETA"
            shows: "Peta ruas " + band.nameText
        }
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
