import QtQuick

// A text field that the stage fills with a data value, always as plain text. The field's text
// keeps the whole value (the tool and the screen reader see all of it), while only as much of it
// as the box can show is laid out: a value of a million characters costs what a full box costs.
// It stays inside its box: clipped, shrunk down to the smallest body size, then elided.
Item {
    id: field

    property string text: ""
    // What a screen reader says before the value; the settings step may give another name.
    property string caption: ""
    property string accessibleName: ""
    property string accessibleDescription: ""
    // What a screen reader says after the value: its unit, or how to read it. The settings step
    // gives the start coordinates theirs instead.
    property string description: ""
    // The stage gives this field the screen reader's focus on entry, in place of the title.
    property bool focusOnEntry: false

    property alias font: shown.font
    property alias color: shown.color
    property alias horizontalAlignment: shown.horizontalAlignment
    property alias verticalAlignment: shown.verticalAlignment
    property alias wrapMode: shown.wrapMode
    property alias elide: shown.elide
    property alias fontSizeMode: shown.fontSizeMode
    property alias minimumPixelSize: shown.minimumPixelSize
    property alias maximumLineCount: shown.maximumLineCount
    readonly property alias contentWidth: shown.contentWidth
    readonly property alias contentHeight: shown.contentHeight

    // An upper bound of the characters the box can show: its lines at the smallest size it may
    // take, each as full as the narrowest glyph (a quarter of the size) allows, with its break.
    // A short value is shown whole without reading the box, so that most fields' one binding
    // depends on their text alone; a whole value is never less than what the box can show.
    function shownPart(value: string): string {
        if (value.length <= 32)
            return value;
        const smallestSize = fontSizeMode === Text.FixedSize ? font.pixelSize : minimumPixelSize;
        const roomLines = Math.max(1, Math.min(maximumLineCount, Math.ceil(height / smallestSize) + 1));
        const roomPerLine = Math.ceil(width / (smallestSize / 4)) + 2;
        const room = roomLines * (roomPerLine + 1);
        return value.length > room ? value.substring(0, room) : value;
    }

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight
    baselineOffset: shown.baselineOffset
    clip: true

    // A read-only text to the screen reader: its name is the caption, its text the whole value.
    Accessible.role: Accessible.EditableText
    Accessible.readOnly: true
    Accessible.editable: false
    Accessible.multiLine: true
    Accessible.name: caption
    Accessible.description: description
    Accessible.focusable: focusOnEntry
    // A field that is not shown is not read.
    Accessible.ignored: !visible

    Text {
        id: shown
        width: field.width
        height: field.height
        text: field.shownPart(field.text)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        font.family: Theme.fontFamily
        font.pixelSize: Theme.valueSize
        color: Theme.text
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.captionSize
        elide: Text.ElideRight
    }
}
