pragma ComponentBehavior: Bound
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
    // Where the stage draws the upper and the lower photo (x, y, width and height each).
    property var pictures: []
    // What each photo shows, for the screen reader, before the section's name.
    readonly property var photoNames: ["Foto atas ruas ", "Foto bawah ruas "]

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

    // The frames beneath the photos, where the stage draws them.
    Repeater {
        model: screen.pictures

        PictureFrame {
            required property var modelData
            required property int index
            x: Number(modelData.x); y: Number(modelData.y)
            width: Number(modelData.width); height: Number(modelData.height)
            label: "FOTO"
            shows: screen.photoNames[index] + band.nameText
        }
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
