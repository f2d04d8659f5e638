import QtQuick

// Root of every screen: the full portrait stage with a header band (0..200)
// and a footer band (from 1700 to the bottom) for the screen's buttons. Children
// are placed in stage coordinates; the frame lays nothing out for them.
Rectangle {
    id: frame

    property string title: ""
    property string subtitle: ""
    property bool showHeader: true
    // True on a screen that shows nothing but the values it is made with (no fields filled from a
    // file, no pictures, no gestures, no running animation): the stage keeps it between visits and
    // shows it again in place of making it anew.
    property bool keptBetweenVisits: false
    // The screen's bound fields as its family's rows give them: element, id and caption each.
    property var fields: []
    readonly property var fieldOf: {
        const byElement = {};
        for (const field of fields)
            byElement[field.element] = field;
        return byElement;
    }

    // The id and caption of the field that shows this element of the data file.
    function fieldId(element: string): string {
        const field = fieldOf[element];
        return field ? field.id : "";
    }
    function fieldCaption(element: string): string {
        const field = fieldOf[element];
        return field ? field.caption : "";
    }

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: Theme.background

    Rectangle {
        id: header
        visible: frame.showHeader
        x: 0; y: 0
        width: frame.width
        height: 200
        color: Theme.primary

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.margin
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -4
            spacing: 6

            ScreenTitle {
                width: parent.width
                text: frame.title
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleSize
                font.bold: true
                color: Theme.onPrimary
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.headingSize
            }
            Text {
                width: parent.width
                visible: frame.subtitle !== ""
                text: frame.subtitle
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.captionSize
                color: Qt.rgba(Theme.onPrimary.r, Theme.onPrimary.g, Theme.onPrimary.b, 0.85)
                elide: Text.ElideRight
            }
        }

        // Amber road edge under the header.
        Rectangle {
            x: 0; y: parent.height - 10
            width: parent.width
            height: 10
            color: Theme.accent
        }
    }

    Rectangle {
        id: footer
        x: 0; y: 1700
        width: frame.width
        height: 220
        color: Theme.surfaceAlt

        Rectangle {
            x: 0; y: 0
            width: parent.width
            height: 2
            color: Theme.line
        }
    }
}
