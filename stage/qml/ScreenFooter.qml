import QtQuick

// The footer of every screen, with its places fixed: KEMBALI on the left, BERANDA in the middle,
// KELUAR on the right. A control the screen does not have leaves its place empty.
Item {
    id: footer

    property string backId: ""
    property string homeId: ""
    property string exitId: ""

    readonly property int place: 300
    readonly property int gap: (width - 2 * Theme.margin - 3 * place) / 2

    x: 0; y: 1730
    width: parent ? parent.width : 0
    height: 150

    KioskButton {
        visible: footer.backId !== ""
        enabled: visible
        objectName: footer.backId
        x: Theme.margin
        width: footer.place; height: footer.height
        text: "KEMBALI"
        kind: "back"
    }
    KioskButton {
        visible: footer.homeId !== ""
        enabled: visible
        objectName: footer.homeId
        x: Theme.margin + footer.place + footer.gap
        width: footer.place; height: footer.height
        text: "BERANDA"
        kind: "home"
    }
    KioskButton {
        visible: footer.exitId !== ""
        enabled: visible
        objectName: footer.exitId
        x: footer.width - Theme.margin - footer.place
        width: footer.place; height: footer.height
        text: "KELUAR"
        kind: "exit"
    }
}
