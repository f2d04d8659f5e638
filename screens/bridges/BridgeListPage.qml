pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// One page of the bridge index: the road sections with their bridge counts.
// Only the first three entries lead anywhere; the others are placed for the
// full index and the stage leaves them unwired.
ScreenFrame {
    id: screen

    // The page's number in the chain and the ids of its page switches and footer ("" for none).
    property int page: 1
    property int pageCount: 1
    property string homeId: ""
    property string exitId: ""
    property string previousId: ""
    property string nextId: ""

    title: "JEMBATAN"
    subtitle: "Daftar ruas jalan nasional dan jumlah jembatannya"

    // Entries per page, in ascending section order. Names and counts follow the
    // sample bridge file; a section absent from it says so instead of a count.
    readonly property var pages: [
        [
            { id: "BTB1", number: "RUAS 001", name: "KUALA JERAMIN - PEMATANG JERAMIN", count: "4 jembatan" },
            { id: "BTB2", number: "RUAS 002", name: "PEMATANG JERAMIN - KUALA PELANGKI", count: "3 jembatan" },
            { id: "BTB3", number: "RUAS 003", name: "KUALA PELANGKI - RANTAU LENGKARA", count: "11 jembatan" },
            { id: "BTB4", number: "RUAS 004", name: "BUKIT ARUMPELA - JL. KELAMBIR", count: "4 jembatan" },
            { id: "BTB5", number: "RUAS 005", name: "KELAMBIR - BUNDARAN LAWANGSA", count: "3 jembatan" },
            { id: "BTB7", number: "RUAS 007", name: "BERINGSA - SIMPANG GADINGSA", count: "2 jembatan" }
        ],
        [
            { id: "BTB8", number: "RUAS 008", name: "PASAR GADINGSA - TALANG PELANGKI", count: "8 jembatan" },
            { id: "BTB9", number: "RUAS 009", name: "PADANG SIRANDAU - TALANG KUNDALA", count: "16 jembatan" },
            { id: "BTB11", number: "RUAS 011", name: "TELUK BERINGSA - RANTAU NAROGAN", count: "10 jembatan" },
            { id: "BTB12", number: "RUAS 012", name: "RANTAU NAROGAN - TANJUNG PERIUKAN", count: "5 jembatan" },
            { id: "BTB13", number: "RUAS 013", name: "TANJUNG PERIUKAN - RANTAU DAMARSA", count: "15 jembatan" },
            { id: "BTB14", number: "RUAS 014.11.K", name: "JL. LINGKAR DAMARSA - BATU BALIRANG", count: "belum ada data jembatan" }
        ],
        [
            { id: "BTB15", number: "RUAS 015", name: "RANTAU DAMARSA - TALANG TERANDA", count: "8 jembatan" },
            { id: "BTB16", number: "RUAS 016", name: "TALANG TERANDA - JATILOR", count: "11 jembatan" },
            { id: "BTB17", number: "RUAS 017", name: "JATILOR - PEMATANG SENGKILA", count: "6 jembatan" },
            { id: "BTB18", number: "RUAS 018", name: "PEMATANG SENGKILA - TANJUNG KELAWIT", count: "6 jembatan" },
            { id: "BTB19", number: "RUAS 019", name: "TANJUNG KELAWIT - PASAR KENDARIM", count: "5 jembatan" },
            { id: "BTB21", number: "RUAS 021", name: "TELUK KUNDALA - TANJUNG BERINGSA", count: "21 jembatan" }
        ],
        [
            { id: "BTB22", number: "RUAS 022", name: "TANJUNG BERINGSA - ARUMPELA", count: "12 jembatan" },
            { id: "BTB23", number: "RUAS 023.11.K", name: "BATAS KOTA ARUMPELA - PASAR PELANGKI", count: "belum ada data jembatan" },
            { id: "BTB24", number: "RUAS 024.11.K", name: "JL. LINGKAR ARUMPELA - LUBUK SARANI", count: "belum ada data jembatan" },
            { id: "BTB25", number: "RUAS 025", name: "ARUMPELA - BUKIT DAMARSA", count: "6 jembatan" },
            { id: "BTB26", number: "RUAS 026", name: "BUKIT DAMARSA - BALIRANG", count: "20 jembatan" },
            { id: "BTB27", number: "RUAS 027", name: "TELUK RANTIKAL - TALANG PERIUKAN", count: "8 jembatan" }
        ],
        [
            { id: "BTB28", number: "RUAS 028", name: "TALANG PERIUKAN - KELAWIT", count: "14 jembatan" },
            { id: "BTB29", number: "RUAS 029", name: "KELAWIT - TALANG SERAWIT", count: "13 jembatan" },
            { id: "BTB30", number: "RUAS 030", name: "TALANG SERAWIT - TELINGSARA", count: "6 jembatan" },
            { id: "BTB31", number: "RUAS 031.11.K", name: "JL. LINGKAR PUDARAN - SIMPANG GADINGSA", count: "belum ada data jembatan" },
            { id: "BTB32", number: "RUAS 032", name: "BUKIT BELIMBIR - SUNGAI LEMBAWA", count: "14 jembatan" },
            { id: "BTB33", number: "RUAS 033", name: "SUNGAI LEMBAWA - BUKIT SIRANDAU", count: "20 jembatan" }
        ],
        [
            { id: "BTB34", number: "RUAS 034", name: "BUKIT SIRANDAU - BUKIT TALUPAN", count: "15 jembatan" },
            { id: "BTB35", number: "RUAS 035", name: "BUKIT TALUPAN - TANJUNG DURIANTA", count: "9 jembatan" },
            { id: "BTB36", number: "RUAS 036", name: "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA", count: "11 jembatan" },
            { id: "BTB37", number: "RUAS 037", name: "SIMPANG PAYUNGRA - SUNGAI MEKARSA", count: "16 jembatan" },
            { id: "BTB38", number: "RUAS 038", name: "SUNGAI MEKARSA - KUALA BANJIRUNA", count: "11 jembatan" },
            { id: "BTB39", number: "RUAS 039", name: "LAWANGSA - SIMPANG TAMBIRA", count: "2 jembatan" }
        ],
        [
            { id: "BTB40", number: "RUAS 040", name: "TAMBIRA - PASAR BERINGSA", count: "4 jembatan" },
            { id: "BTB44", number: "RUAS 044", name: "SUNGAI KENDARIM - TALANG MANTIRAI", count: "19 jembatan" },
            { id: "BTB45", number: "RUAS 045", name: "TALANG MANTIRAI - TALANG KEMBARA", count: "7 jembatan" },
            { id: "BTB46", number: "RUAS 046", name: "TALANG KEMBARA - TALANG MERANDI", count: "19 jembatan" },
            { id: "BTB47", number: "RUAS 047", name: "TALANG MERANDI - SIMPANG WANARI", count: "5 jembatan" }
        ]
    ]

    // "RUAS 008 - 014" for the line under the page number.
    readonly property var ranges: [
        "RUAS 001 - 007", "RUAS 008 - 014", "RUAS 015 - 021", "RUAS 022 - 027",
        "RUAS 028 - 033", "RUAS 034 - 039", "RUAS 040 - 047"
    ]

    // Only page 1's sections open a bridge list; the other pages say where to go.
    readonly property var notes: [
        "Sentuh ruas untuk melihat daftar jembatannya.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.",
        "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."
    ]

    Text {
        x: Theme.margin; y: 222
        width: 1000
        text: screen.notes[screen.page - 1]
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.captionSize
        color: Theme.mutedText
        wrapMode: Text.WordWrap
    }

    Column {
        x: Theme.margin; y: 280
        width: 1000
        spacing: 16

        Repeater {
            model: screen.pages[screen.page - 1]

            KioskButton {
                required property var modelData
                objectName: modelData.id
                width: 1000
                height: 192
                text: modelData.number + "\n" + modelData.name + "\n" + modelData.count
            }
        }
    }

    PageSwitches {
        page: screen.page
        pages: screen.pageCount
        detail: screen.ranges[screen.page - 1]
        previousId: screen.previousId
        nextId: screen.nextId
    }
    ScreenFooter {
        homeId: screen.homeId
        exitId: screen.exitId
    }
}
