import QtQuick

// A touch button. Tap, Enter/Space while focused and the screen reader's press
// action all end in the one clicked() signal that the stage wires.
Rectangle {
    id: button

    property string text: ""
    // "normal" | "home" | "exit" | "back" | "next"
    property string kind: "normal"
    property string iconText: ""
    // How far a long caption may shrink before it is cut short.
    property int smallestTextSize: Theme.captionSize
    // True when even the smallest size cannot show the whole caption.
    readonly property bool cutShort: caption.truncated

    signal clicked()

    readonly property bool outlined: kind === "back" || kind === "next"
    readonly property color fill: kind === "exit" ? Theme.exitColour
                                : kind === "home" ? Theme.homeColour
                                : outlined ? Theme.surface
                                : Theme.primary
    readonly property color ink: outlined ? Theme.primary : Theme.onPrimary
    readonly property string shownIcon: iconText !== "" ? iconText
                                      : kind === "exit" ? "\u2715"
                                      : kind === "home" ? "\u2302"
                                      : kind === "back" ? "\u25C0"
                                      : kind === "next" ? "\u25B6"
                                      : ""
    // The next arrow reads after its caption; every other symbol before it.
    readonly property bool iconAfter: kind === "next" && iconText === ""

    implicitWidth: 300
    implicitHeight: 120
    radius: 16
    // Pressed shade, mixed into the fill: darkens filled buttons, tints outlined ones.
    color: touch.pressed ? Qt.tint(fill, outlined ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                                  : Qt.rgba(Theme.pressShade.r, Theme.pressShade.g, Theme.pressShade.b, 0.25))
                         : fill
    border.width: outlined ? 4 : 0
    border.color: Theme.primary

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: button.clicked()
    // A button that is not shown is not offered.
    Accessible.ignored: !visible
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()

    // Focus ring for keyboard users, outside the button's own edge.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -10
        radius: parent.radius + 10
        color: "transparent"
        border.width: 6
        border.color: Theme.focusRing
        visible: button.activeFocus
    }

    // Symbol and caption side by side; on tall buttons (footer rows with
    // many buttons) the symbol sits above the caption to leave the caption
    // the full width.
    readonly property bool hasIcon: shownIcon !== ""
    readonly property bool stacked: hasIcon && height >= 160
    readonly property int padding: 12
    readonly property int gap: 12
    readonly property real rowWidth: (hasIcon ? glyph.implicitWidth + gap : 0) + caption.width
    readonly property real rowStart: (width - rowWidth) / 2

    Text {
        id: glyph
        visible: button.hasIcon
        x: button.stacked ? (button.width - implicitWidth) / 2
         : button.iconAfter ? button.rowStart + caption.width + button.gap
         : button.rowStart
        y: button.stacked ? button.height / 2 - implicitHeight
         : (button.height - implicitHeight) / 2
        text: button.shownIcon
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: button.stacked ? Theme.headingSize + 6 : Theme.bodySize + 4
        font.bold: true
        color: button.ink
    }

    Text {
        id: caption
        width: Math.min(implicitWidth,
                        button.width - 2 * button.padding
                        - (button.hasIcon && !button.stacked ? glyph.implicitWidth + button.gap : 0))
        height: button.stacked ? button.height / 2 - button.padding - 4 : button.height - 16
        x: button.stacked ? (button.width - width) / 2
         : button.iconAfter || !button.hasIcon ? button.rowStart
         : button.rowStart + glyph.implicitWidth + button.gap
        y: button.stacked ? button.height / 2 + 4 : 8
        text: button.text
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodySize
        font.bold: true
        color: button.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: button.stacked ? Text.AlignTop : Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 3
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        minimumPixelSize: button.smallestTextSize
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
