import QtQuick

// The title of a screen. The stage moves the screen reader's focus here on every entry, so the
// reader announces where the visitor now is.
Text {
    textFormat: Text.PlainText
    Accessible.role: Accessible.Heading
    Accessible.name: text
    Accessible.focusable: true
    Accessible.ignored: !visible
}
