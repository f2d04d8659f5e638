pragma ComponentBehavior: Bound
import QtQuick
import RoadKiosk.Stage

// A corridor list page: the road sections of one corridor group, each an entry
// that opens its data sheet. The last page lists no sections; it sums up the
// network per corridor instead.
ScreenFrame {
    id: screen

    property int page: 1

    readonly property int shown: Math.max(1, Math.min(8, page))
    readonly property bool summary: shown === 8

    // Per page: header texts and the entries in wiring order (id, code, name).
    readonly property var pages: [
        {
            title: "LINTAS TIMUR",
            subtitle: "Lintas Timur Utara dan Lintas Timur Selatan  ·  7 ruas",
            entries: [
                { id: "1", code: "001", name: "KUALA JERAMIN - PEMATANG JERAMIN" },
                { id: "2", code: "002", name: "PEMATANG JERAMIN - KUALA PELANGKI" },
                { id: "3", code: "003", name: "KUALA PELANGKI - RANTAU LENGKARA" },
                { id: "8", code: "008", name: "PASAR GADINGSA - TALANG PELANGKI" },
                { id: "42", code: "042", name: "TALANG PELANGKI - PADANG SIRANDAU" },
                { id: "9", code: "009", name: "PADANG SIRANDAU - TALANG KUNDALA" },
                { id: "10", code: "010", name: "TALANG KUNDALA - TELUK PARUMAN" }
            ]
        },
        {
            title: "LINTAS TENGAH UTARA",
            subtitle: "Ruas jalan nasional  ·  19 ruas",
            entries: [
                { id: "11", code: "011", name: "TELUK BERINGSA - RANTAU NAROGAN" },
                { id: "12", code: "012", name: "RANTAU NAROGAN - TANJUNG PERIUKAN" },
                { id: "13", code: "013", name: "TANJUNG PERIUKAN - RANTAU DAMARSA" },
                { id: "1311", code: "01311", name: "BATAS KOTA DAMARSA - PASAR DAMARSA" },
                { id: "1411", code: "01411", name: "JL. LINGKAR DAMARSA - BATU BALIRANG" },
                { id: "1511", code: "01511", name: "BATAS KOTA DAMARSA - RUMBARAN" },
                { id: "15", code: "015", name: "RANTAU DAMARSA - TALANG TERANDA" },
                { id: "16", code: "016", name: "TALANG TERANDA - JATILOR" },
                { id: "17", code: "017", name: "JATILOR - PEMATANG SENGKILA" },
                { id: "18", code: "018", name: "PEMATANG SENGKILA - TANJUNG KELAWIT" },
                { id: "19", code: "019", name: "TANJUNG KELAWIT - PASAR KENDARIM" },
                { id: "1911", code: "01911", name: "BATAS KOTA KENDARIM - SUNGAI BELUSAR" },
                { id: "1912", code: "01912", name: "JL. LINGKAR KENDARIM - BATU LUBAWAN" },
                { id: "2011", code: "02011", name: "JL. LINGKAR KENDARIM - SIMPANG PAKUWERA" },
                { id: "2012", code: "02012", name: "BATAS KOTA KENDARIM - KUALA TAPELUNA" },
                { id: "20", code: "020", name: "PASAR KENDARIM - PEMATANG PUDARAN" },
                { id: "3011", code: "03011", name: "BATAS KOTA PUDARAN - LEMBAWA" },
                { id: "3012", code: "03012", name: "BATAS KOTA PUDARAN - LUBAWAN" },
                { id: "3111", code: "03111", name: "JL. LINGKAR PUDARAN - SIMPANG GADINGSA" }
            ]
        },
        {
            title: "LINTAS TENGAH SELATAN",
            subtitle: "Ruas jalan nasional  ·  7 ruas",
            entries: [
                { id: "21", code: "021", name: "TELUK KUNDALA - TANJUNG BERINGSA" },
                { id: "2111", code: "02111", name: "JL. LINGKAR BERINGSA - SUNGAI SIBULANTA" },
                { id: "22", code: "022", name: "TANJUNG BERINGSA - ARUMPELA" },
                { id: "2311", code: "02311", name: "BATAS KOTA ARUMPELA - PASAR PELANGKI" },
                { id: "2411", code: "02411", name: "JL. LINGKAR ARUMPELA - LUBUK SARANI" },
                { id: "25", code: "025", name: "ARUMPELA - BUKIT DAMARSA" },
                { id: "26", code: "026", name: "BUKIT DAMARSA - BALIRANG" }
            ]
        },
        {
            title: "LINTAS PENGHUBUNG I DAN II",
            subtitle: "Lintas Penghubung I dan Lintas Penghubung II  ·  12 ruas",
            entries: [
                { id: "27", code: "027", name: "TELUK RANTIKAL - TALANG PERIUKAN" },
                { id: "28", code: "028", name: "TALANG PERIUKAN - KELAWIT" },
                { id: "2811", code: "02811", name: "JL. LINGKAR KELAWIT - LUBUK PELANGKI" },
                { id: "2911", code: "02911", name: "JL. LINGKAR KELAWIT - PASAR MEKARSA" },
                { id: "29", code: "029", name: "KELAWIT - TALANG SERAWIT" },
                { id: "30", code: "030", name: "TALANG SERAWIT - TELINGSARA" },
                { id: "32", code: "032", name: "BUKIT BELIMBIR - SUNGAI LEMBAWA" },
                { id: "3211", code: "03211", name: "JL. LINGKAR LEMBAWA - KUALA SENGKILA" },
                { id: "3311", code: "03311", name: "JL. LINGKAR LEMBAWA - RAMPISAN" },
                { id: "33", code: "033", name: "SUNGAI LEMBAWA - BUKIT SIRANDAU" },
                { id: "34", code: "034", name: "BUKIT SIRANDAU - BUKIT TALUPAN" },
                { id: "35", code: "035", name: "BUKIT TALUPAN - TANJUNG DURIANTA" }
            ]
        },
        {
            title: "LINTAS PENGHUBUNG III DAN IV",
            subtitle: "Lintas Penghubung III dan Lintas Penghubung IV  ·  11 ruas",
            entries: [
                { id: "2015", code: "02015", name: "JL. LINGKAR KOTAMESAR - KUALA KELAWIT" },
                { id: "2016", code: "02016", name: "JL. LINGKAR KOTAMESAR - TELUK KEPALUNG" },
                { id: "3611", code: "03611", name: "JL. LINGKAR KOTAMESAR - DURIANTA" },
                { id: "36", code: "036", name: "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA" },
                { id: "37", code: "037", name: "SIMPANG PAYUNGRA - SUNGAI MEKARSA" },
                { id: "38", code: "038", name: "SUNGAI MEKARSA - KUALA BANJIRUNA" },
                { id: "41", code: "041", name: "PADANG KARANTI - SUNGAI KENDARIM" },
                { id: "44", code: "044", name: "SUNGAI KENDARIM - TALANG MANTIRAI" },
                { id: "45", code: "045", name: "TALANG MANTIRAI - TALANG KEMBARA" },
                { id: "46", code: "046", name: "TALANG KEMBARA - TALANG MERANDI" },
                { id: "47", code: "047", name: "TALANG MERANDI - SIMPANG WANARI" }
            ]
        },
        {
            title: "JALAN METROPOLITAN (1)",
            subtitle: "Bagian 1 dari 2  ·  20 ruas",
            entries: [
                { id: "4", code: "004", name: "BUKIT ARUMPELA - JL. KELAMBIR" },
                { id: "411", code: "00411", name: "SIMPANG SEMBULAN - JL. MALIBORA" },
                { id: "412", code: "00412", name: "SIMPANG SUMBERA - JL. SURAWENDA" },
                { id: "413", code: "00413", name: "SIMPANG SIBULANTA - PASAR PARUMAN" },
                { id: "414", code: "00414", name: "SIMPANG MURANDA - PASAR KENDARIM" },
                { id: "415", code: "00415", name: "SIMPANG SAMBIRA - BUNDARAN RIMBALAN" },
                { id: "416", code: "00416", name: "SIMPANG RAMPISAN - SIMPANG SIBULANTA" },
                { id: "417", code: "00417", name: "SIMPANG JATILOR - JL. PAYUNGRA" },
                { id: "418", code: "00418", name: "SIMPANG KENDARIM - JL. LIMBORAN" },
                { id: "419", code: "00419", name: "SIMPANG BANJIRUNA - BUNDARAN RAMPISAN" },
                { id: "41A", code: "0041A", name: "SIMPANG KELAMBIR - BUNDARAN BELIMBIR" },
                { id: "41B", code: "0041B", name: "SIMPANG SENGKILA - JL. RIMBALAN" },
                { id: "41C", code: "0041C", name: "SIMPANG PELANGKI - SIMPANG MURANDA" },
                { id: "41D", code: "0041D", name: "SIMPANG GEDANTA - BUNDARAN KELAWIT" },
                { id: "5", code: "005", name: "KELAMBIR - BUNDARAN LAWANGSA" },
                { id: "511", code: "00511", name: "SIMPANG MANTIRAI - BUNDARAN TIRTAMAR" },
                { id: "512", code: "00512", name: "SIMPANG CEMPALA - BUNDARAN ARUMPELA" },
                { id: "513", code: "00513", name: "SIMPANG NAROGAN - SIMPANG ARUMPELA" },
                { id: "514", code: "00514", name: "SIMPANG WATUKAR - SIMPANG SENGKILA" },
                { id: "515", code: "00515", name: "SIMPANG SURAWENDA - JL. TIRTAMAR" }
            ]
        },
        {
            title: "JALAN METROPOLITAN (2)",
            subtitle: "Bagian 2 dari 2  ·  12 ruas",
            entries: [
                { id: "516", code: "00516", name: "SIMPANG LAWANGSA - PASAR PARUMAN" },
                { id: "616", code: "00616", name: "SIMPANG MANTIRAI - BUNDARAN PARUMAN" },
                { id: "611", code: "00611", name: "SIMPANG KEPALUNG - JL. LEMBAWA" },
                { id: "612", code: "00612", name: "SIMPANG PARUMAN - JL. PUDARAN" },
                { id: "613", code: "00613", name: "SIMPANG MEKARSA - BUNDARAN PELANGKI" },
                { id: "614", code: "00614", name: "SIMPANG KELAWIT - BUNDARAN RUMBARAN" },
                { id: "615", code: "00615", name: "SIMPANG SIBULANTA - BUNDARAN MURANDA" },
                { id: "7", code: "007", name: "BERINGSA - SIMPANG GADINGSA" },
                { id: "39", code: "039", name: "LAWANGSA - SIMPANG TAMBIRA" },
                { id: "3911", code: "03911", name: "SIMPANG KEMBARA - SIMPANG NAROGAN" },
                { id: "40", code: "040", name: "TAMBIRA - PASAR BERINGSA" },
                { id: "4311", code: "04311", name: "SIMPANG BINTALO - JL. PARUMAN" }
            ]
        },
        {
            title: "REKAPITULASI RUAS JALAN",
            subtitle: "Ringkasan jaringan jalan nasional  ·  88 ruas",
            entries: []
        }
    ]
    readonly property var entries: pages[shown - 1].entries

    // Sections per corridor file, with the page that lists them.
    readonly property var corridors: [
                { name: "LINTAS TIMUR UTARA", count: 3, pages: "1" },
                { name: "LINTAS TIMUR SELATAN", count: 4, pages: "1" },
                { name: "LINTAS TENGAH UTARA", count: 19, pages: "2" },
                { name: "LINTAS TENGAH SELATAN", count: 7, pages: "3" },
                { name: "LINTAS PENGHUBUNG I", count: 6, pages: "4" },
                { name: "LINTAS PENGHUBUNG II", count: 6, pages: "4" },
                { name: "LINTAS PENGHUBUNG III", count: 6, pages: "5" },
                { name: "LINTAS PENGHUBUNG IV", count: 5, pages: "5" },
                { name: "JALAN METROPOLITAN", count: 32, pages: "6 – 7" }
    ]

    title: pages[shown - 1].title
    subtitle: pages[shown - 1].subtitle

    FieldCaption {
        visible: !screen.summary
        x: Theme.margin; y: 222
        width: 700
        text: "Sentuh ruas jalan untuk melihat data ruasnya."
    }
    FieldCaption {
        x: 740; y: screen.summary ? 238 : 222
        width: 300
        horizontalAlignment: Text.AlignRight
        text: "Halaman " + screen.shown + " dari 8"
    }

    // Twenty fixed slots, enough for the longest page; each is a direct child
    // so that its id can be found like any other control.
    CorridorListEntry { slot: 0; entries: screen.entries }
    CorridorListEntry { slot: 1; entries: screen.entries }
    CorridorListEntry { slot: 2; entries: screen.entries }
    CorridorListEntry { slot: 3; entries: screen.entries }
    CorridorListEntry { slot: 4; entries: screen.entries }
    CorridorListEntry { slot: 5; entries: screen.entries }
    CorridorListEntry { slot: 6; entries: screen.entries }
    CorridorListEntry { slot: 7; entries: screen.entries }
    CorridorListEntry { slot: 8; entries: screen.entries }
    CorridorListEntry { slot: 9; entries: screen.entries }
    CorridorListEntry { slot: 10; entries: screen.entries }
    CorridorListEntry { slot: 11; entries: screen.entries }
    CorridorListEntry { slot: 12; entries: screen.entries }
    CorridorListEntry { slot: 13; entries: screen.entries }
    CorridorListEntry { slot: 14; entries: screen.entries }
    CorridorListEntry { slot: 15; entries: screen.entries }
    CorridorListEntry { slot: 16; entries: screen.entries }
    CorridorListEntry { slot: 17; entries: screen.entries }
    CorridorListEntry { slot: 18; entries: screen.entries }
    CorridorListEntry { slot: 19; entries: screen.entries }

    Item {
        visible: screen.summary
        x: Theme.margin; y: 230
        width: 1000; height: 1440

        Text {
            x: 0; y: 0
            width: 700
            text: "Jumlah ruas per lintas"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headingSize
            font.bold: true
            color: Theme.text
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: screen.corridors

            Rectangle {
                required property var modelData
                required property int index
                x: 0; y: 76 + index * 118
                width: 1000; height: 104
                radius: 12
                color: Theme.surface
                border.width: 2
                border.color: Theme.line

                Text {
                    x: 24; y: 10
                    width: 620
                    text: parent.modelData.name
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    font.bold: true
                    color: Theme.primary
                    elide: Text.ElideRight
                }
                // Bar in proportion to the corridor's number of sections.
                Rectangle {
                    x: 24; y: 66
                    width: Math.max(16, 600 * parent.modelData.count / 32)
                    height: 18
                    radius: 9
                    color: Theme.accent
                }
                Text {
                    x: 660; y: 0
                    width: 150; height: parent.height
                    text: parent.modelData.count + " ruas"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.valueSize
                    font.bold: true
                    color: Theme.text
                }
                Text {
                    x: 830; y: 0
                    width: 150; height: parent.height
                    text: "hal. " + parent.modelData.pages
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.captionSize
                    color: Theme.mutedText
                }
            }
        }

        Rectangle {
            x: 0; y: 76 + screen.corridors.length * 118 + 8
            width: 1000; height: 120
            radius: 12
            color: Theme.primary

            Text {
                x: 24; y: 0
                width: 620; height: parent.height
                text: "JUMLAH SELURUHNYA"
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                font.bold: true
                color: Theme.onPrimary
            }
            Text {
                x: 560; y: 0
                width: 250; height: parent.height
                text: "88 ruas"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.headingSize
                font.bold: true
                color: Theme.accent
            }
        }

        FieldCaption {
            x: 0; y: 76 + screen.corridors.length * 118 + 160
            width: 1000
            text: "Daftar ruas tiap lintas ada di halaman 1 sampai 7. Sentuh SEBELUMNYA untuk kembali ke daftar, atau BERANDA untuk ke menu utama."
        }
    }

    // Footer: Home and Exit at the corners as on every screen; Previous and
    // Next keep their places, and are left out (hidden, no id) where the
    // chain ends.
    KioskButton {
        objectName: "BTH" + screen.shown
        x: Theme.margin; y: 1720
        width: 220; height: 180
        text: "BERANDA"
        kind: "home"
    }
    KioskButton {
        visible: screen.shown > 1
        enabled: visible
        objectName: visible ? "F" + screen.shown : ""
        x: 273; y: 1720
        width: 260; height: 180
        text: "SEBELUMNYA"
        kind: "back"
    }
    KioskButton {
        visible: screen.shown < 8
        enabled: visible
        objectName: visible ? "N" + screen.shown : ""
        x: 547; y: 1720
        width: 260; height: 180
        text: "BERIKUTNYA"
        kind: "next"
    }
    KioskButton {
        objectName: "BTX" + screen.shown
        x: 820; y: 1720
        width: 220; height: 180
        text: "KELUAR"
        kind: "exit"
    }
}
