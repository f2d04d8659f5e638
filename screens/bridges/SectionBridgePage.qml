pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// The bridges of one road section, in the order of the bridge file.
ScreenFrame {
    id: screen

    property int page: 1
    property string section: "001"

    title: "JEMBATAN RUAS " + section
    subtitle: sections[section].name + "  \u00B7  " + sections[section].count

    // Numbers and names follow the sample bridge file. Only section 001's
    // bridges have a data sheet; the stage wires those entries alone.
    readonly property var sections: ({
        "001": {
            name: "KUALA JERAMIN - PEMATANG JERAMIN",
            count: "4 jembatan",
            bridges: [
                { id: "BTB001001", number: "15.001.001.0", name: "ANAK SUNGAI LUBAWAN" },
                { id: "BTB001002", number: "15.001.002.0", name: "KALI TAPELUNA" },
                { id: "BTB001003", number: "15.001.003.0", name: "AIR BAMO" },
                { id: "BTB001006", number: "15.001.006.0", name: "SUNGAI MEJEJIH" }
            ]
        },
        "002": {
            name: "PEMATANG JERAMIN - KUALA PELANGKI",
            count: "3 jembatan",
            bridges: [
                { id: "BTB002001", number: "15.002.001.0", name: "SUNGAI PORIMPUS" },
                { id: "BTB002002", number: "15.002.002.0", name: "ANAK SUNGAI DIPAMBE" },
                { id: "BTB002003", number: "15.002.003.0", name: "ANAK SUNGAI GUMUMMUH" }
            ]
        },
        "003": {
            name: "KUALA PELANGKI - RANTAU LENGKARA",
            count: "11 jembatan",
            bridges: [
                { id: "BTB003001A", number: "15.003.001A.0", name: "KALI JERAMIN" },
                { id: "BTB003002", number: "15.003.002.0", name: "BATANG MEKARSA" },
                { id: "BTB003004", number: "15.003.004.0", name: "AIR BAPAK" },
                { id: "BTB003005", number: "15.003.005.0", name: "ANAK SUNGAI MENBUR" },
                { id: "BTB003006", number: "15.003.006.0", name: "AIR LUMTON" },
                { id: "BTB003007", number: "15.003.007.0", name: "AIR RIKUMTAS" },
                { id: "BTB003008", number: "15.003.008.0", name: "KALI TIRGEPIH" },
                { id: "BTB003010", number: "15.003.010.0", name: "BATANG GAGAMKUK" },
                { id: "BTB003011", number: "15.003.011.0", name: "AIR CEMPALA" },
                { id: "BTB003013", number: "15.003.013.0", name: "KALI SEMKUT" },
                { id: "BTB003014", number: "15.003.014.0", name: "BATANG REPEWIH" }
            ]
        }
    })

    // How each list is laid out and what the line above it tells the user.
    readonly property var layouts: ({
        "001": { columns: 1, note: "Sentuh jembatan untuk melihat data dan fotonya." },
        "002": { columns: 1, note: "Data rinci jembatan ruas ini belum tersedia." },
        "003": { columns: 2, note: "Data rinci jembatan ruas ini belum tersedia." }
    })

    Text {
        x: Theme.margin; y: 222
        width: 1000
        text: screen.layouts[screen.section].note
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }

    Grid {
        x: Theme.margin; y: 280
        width: 1000
        columns: screen.layouts[screen.section].columns
        columnSpacing: 20
        rowSpacing: 16

        Repeater {
            model: screen.sections[screen.section].bridges

            KioskButton {
                required property var modelData
                objectName: modelData.id
                width: (1000 - (screen.layouts[screen.section].columns - 1) * 20)
                       / screen.layouts[screen.section].columns
                height: 196
                text: modelData.number + "\n" + modelData.name
            }
        }
    }

    ScreenFooter {
        backId: "FB" + screen.page
        homeId: "BTHB" + screen.page
        exitId: "BTXB" + screen.page
    }
}
