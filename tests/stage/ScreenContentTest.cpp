/*
 * Checks how the kiosk's screens look and what they lay out: whether the theme's colours stand
 * apart enough, whether overlong values stay inside their fields, and whether the website screen's
 * code can be read back. The colour tests load the theme into a bare QML engine and compute ratios
 * from it. The others drive a stage by text commands, showing a screen, letting it settle, and
 * then reading the reported state, the live items or a saved shot. Where a test needs unusual
 * data, it edits its own content folder before it builds the driver on it.
 */
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace roadkiosk::testing {
namespace {

// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two colours.
double relativeLuminance(const QColor& colour)
{
    // Undoes the sRGB encoding of one channel in the range 0 to 1. Grey #777777 has channels of
    // 0.467, which become about 0.184.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so a grey's luminance equals its linear channel and white comes out
    // as 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    // Sorting by luminance makes the order of the arguments irrelevant and keeps the ratio at 1 or
    // above.
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    // The 0.05 also keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21,
    // and #777777 on white gives 1.05 / 0.234, about 4.48.
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(Contrast, TheFormulaGivesTheKnownRatios)
{
    EXPECT_NEAR(contrast(QColor("#000000"), QColor("#FFFFFF")), 21.0, 1e-9);
    EXPECT_NEAR(contrast(QColor("#777777"), QColor("#FFFFFF")), 4.48, 0.01); // the grey just below AA
    EXPECT_NEAR(contrast(QColor("#FFFFFF"), QColor("#FFFFFF")), 1.0, 1e-9);
}

// The theme as the screens see it.
QObject* theme(QQmlEngine& engine)
{
    // The import path must be set before the component gets its source, because the import of
    // RoadKiosk.Stage is resolved from there.
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto* component = new QQmlComponent(&engine, &engine);
    // Theme is a name of the QML module, so a small inline object holds it in a property that C++
    // can read.
    component->setData("import QtQml\nimport RoadKiosk.Stage\nQtObject { readonly property QtObject theme: Theme }",
                       QUrl(QStringLiteral("qrc:/roadkiosk/ThemeProbe.qml")));
    QObject* probe = component->create();
    EXPECT_NE(probe, nullptr) << component->errorString().toStdString();
    // The caller of create() owns the object, so the probe is handed to the engine and goes with
    // it. The theme returned below must not be used after the engine is gone.
    if (probe)
        probe->setParent(&engine);
    return probe ? probe->property("theme").value<QObject*>() : nullptr;
}

TEST(Contrast, EveryTextOfTheThemeOnEveryGroundItLiesOnReadsAtLeastFourAndAHalfToOne)
{
    QQmlEngine engine;
    QObject* colours = theme(engine);
    ASSERT_NE(colours, nullptr);
    const auto colour = [&](const char* name) { return colours->property(name).value<QColor>(); };
    struct Pair {
        const char* ink;
        const char* ground;
        double least;
    };
    // Text on the grounds it is drawn on; the focus ring against the grounds around a button.
    const Pair pairs[] = {
        {"text", "background", 4.5},      {"text", "surface", 4.5},          {"text", "surfaceAlt", 4.5},
        {"mutedText", "background", 4.5}, {"mutedText", "surface", 4.5},     {"mutedText", "surfaceAlt", 4.5},
        {"primary", "background", 4.5},   {"primary", "surface", 4.5},       {"primary", "surfaceAlt", 4.5},
        {"primary", "accent", 4.5},       {"onPrimary", "primary", 4.5},     {"onPrimary", "exitColour", 4.5},
        {"onPrimary", "homeColour", 4.5}, {"goodText", "background", 4.5},   {"goodText", "surface", 4.5},
        {"focusRing", "background", 3.0}, {"focusRing", "surface", 3.0},     {"focusRing", "surfaceAlt", 3.0},
    };
    // A pair that falls short does not end the loop, so one run names all the failing pairs.
    for (const Pair& pair : pairs)
        EXPECT_GE(contrast(colour(pair.ink), colour(pair.ground)), pair.least) << pair.ink << " on " << pair.ground;

    // The condition classes and the bridge grades carry their figures in their own ink.
    for (const auto& [fills, inks] : {std::pair{"conditionFills", "conditionInks"}, std::pair{"gradeTints", "gradeInks"}}) {
        // Fill and ink belong together by their index in the two lists. Equal sizes keep ink[i] in
        // range, and the check for an empty list keeps the loop from passing without comparing
        // anything.
        const QVariantList ground = colours->property(fills).toList();
        const QVariantList ink = colours->property(inks).toList();
        ASSERT_EQ(ground.size(), ink.size()) << fills;
        ASSERT_FALSE(ground.isEmpty()) << fills;
        for (qsizetype i = 0; i < ground.size(); ++i)
            EXPECT_GE(contrast(ink[i].value<QColor>(), ground[i].value<QColor>()), 4.5) << fills << " " << i;
    }
}

struct ContentOnStage : ::testing::Test {
    // Each test has its own folder for shots, removed together with the fixture.
    QTemporaryDir shots;

    // A command answers with an empty text on success. A failed one is reported but does not stop
    // the test, and the state is returned either way.
    static QJsonObject run(StageDriver& kiosk, const QString& command)
    {
        const QString error = kiosk.run(command);
        EXPECT_TRUE(error.isEmpty()) << command.toStdString() << ": " << error.toStdString();
        return kiosk.state();
    }
    // The shot goes through a file and is read back in one fixed pixel format, so that two shots
    // can be compared pixel by pixel. A file that cannot be read gives a null image.
    QImage shot(StageDriver& kiosk, const QString& name)
    {
        const QString path = shots.filePath(name);
        run(kiosk, "shot " + path);
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }
    // Replaces the first text of an element in a data file of the folder.
    static void replaceFirst(const ContentFolder& content, const std::string& file, const std::string& from,
                             const std::string& to)
    {
        // The replacement goes in as it is, without escaping, so it must be valid inside the XML.
        // If the text is not found, the assertion leaves only this helper: the file stays
        // unchanged and the calling test goes on.
        std::string text = content.read(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        content.write(file, text);
    }
    static QQuickItem* item(StageDriver& kiosk, const QString& id) { return findControl(kiosk.stage(), id); }
    // What the field lays out: the text of the one text item inside it.
    static QString laidOut(QQuickItem* field)
    {
        // Having a contentWidth property is what marks a child as the text item. Only direct
        // children are searched, and a field without such a child gives an empty text.
        for (QQuickItem* child : field->childItems())
            if (child->metaObject()->indexOfProperty("contentWidth") >= 0)
                return child->property("text").toString();
        return {};
    }
};

TEST_F(ContentOnStage, AMillionCharacterValueIsKeptWholeButOnlyWhatTheBoxShowsIsLaidOut)
{
    ContentFolder content;
    // One unbroken run of letters offers no space at which a line could wrap.
    const std::string huge(1'000'000, 'X');
    replaceFirst(content, "FXML/LINTIMJAMBI.xml", "KUALA JERAMIN - PEMATANG JERAMIN", huge);
    replaceFirst(content, "FXML/DATAJEMBATAN.xml", "ANAK SUNGAI LUBAWAN", huge);
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    struct Case {
        const char* show;
        const char* field;
    };
    for (const Case& c : {Case{"show rs1 \"Scene 4\" play", "T4R001"}, Case{"show ft1 \"Scene 11\" play", "T11R001"},
                          Case{"show jb001001 \"Scene 16\" play", "NJ001001"}}) {
        run(kiosk, c.show);
        const QJsonObject state = run(kiosk, "settle");
        // The state must report all the characters, although the item checked below lays out only
        // a part of them.
        EXPECT_EQ(state["fields"].toObject()[c.field].toString().size(), 1'000'000) << c.field << ": the whole value";
        QQuickItem* field = item(kiosk, c.field);
        ASSERT_NE(field, nullptr) << c.field;
        const QString drawn = laidOut(field);
        // Even at 30 units a glyph is wider than 7 units, and a line is taller than 30.
        const double mostThatFits = (field->width() / 7 + 1) * (field->height() / 30 + 1);
        // An empty text would satisfy both checks that follow, so it is ruled out first.
        EXPECT_FALSE(drawn.isEmpty()) << c.field;
        // A field of 700 by 60 units has room for (100 + 1) * (2 + 1) = 303 glyphs by this
        // estimate, so up to 606 are accepted. Laying out the whole million fails by far.
        EXPECT_LE(drawn.size(), 2 * mostThatFits) << c.field;
        EXPECT_TRUE(QString::fromStdString(huge).startsWith(drawn)) << c.field << ": a beginning of the value";
    }
}

// Every field of the sheets and photo screens, given a value far longer than its box, shrinks and
// then ends it short inside that box: what it lays out is no wider and no taller than the field.
TEST_F(ContentOnStage, EveryFieldOfTheSheetsKeepsALongValueInsideItsBox)
{
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    // Two kinds of long value: 240 letters with no place to break, and 60 short words, 300
    // characters in all, that can wrap at their spaces.
    const QString word = QString(240, 'W');
    const QString words = QString("WIDE ").repeated(60);
    for (const char* screen : {"show rs1 \"Scene 4\" play", "show ft1 \"Scene 11\" play", "show pt1 \"Scene 12\" play",
                               "show sv1 \"Scene 13\" play", "show jb001006 \"Scene 16\" play",
                               "show fta001006 \"Scene 17\" play"}) {
        run(kiosk, screen);
        // The ids to test come from the screen's own state, so a field added to one of these
        // screens is covered without a change here.
        const QJsonObject fields = run(kiosk, "settle")["fields"].toObject();
        EXPECT_FALSE(fields.isEmpty()) << screen;
        for (const QString& value : {word, words}) {
            for (auto field = fields.begin(); field != fields.end(); ++field)
                EXPECT_TRUE(kiosk.stage().setFieldText(field.key().toStdString(), value.toStdString())) << screen;
            // All fields are filled before this step and measured after it, so neighbours are
            // overlong at the same time.
            run(kiosk, "tick 1");
            for (auto field = fields.begin(); field != fields.end(); ++field) {
                QQuickItem* box = item(kiosk, field.key());
                ASSERT_NE(box, nullptr) << screen << " " << field.key().toStdString();
                QQuickItem* shown = nullptr;
                for (QQuickItem* child : box->childItems())
                    if (child->metaObject()->indexOfProperty("contentWidth") >= 0)
                        shown = child;
                ASSERT_NE(shown, nullptr) << field.key().toStdString();
                const std::string what = std::string(screen) + " " + field.key().toStdString() + " with "
                                       + (value == word ? "one long word" : "many words");
                // Half a unit is allowed for rounding in the text layout.
                EXPECT_LE(shown->property("contentWidth").toDouble(), box->width() + 0.5) << what;
                EXPECT_LE(shown->property("contentHeight").toDouble(), box->height() + 0.5) << what;
                EXPECT_TRUE(value.startsWith(shown->property("text").toString())) << what;
            }
        }
    }
}

TEST_F(ContentOnStage, ALongBridgeNameLeavesTheConditionCardAboveTheFooter)
{
    ContentFolder content;
    // "JEMBATAN " has nine characters and replaces nine, so the name stays 120 long: the word, a
    // space and 111 letters without a break.
    const std::string name = std::string(120, 'W').replace(0, 9, "JEMBATAN ");
    replaceFirst(content, "FXML/DATAJEMBATAN.xml", "ANAK SUNGAI LUBAWAN", name);
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    run(kiosk, "show jb001001 \"Scene 16\" play");
    EXPECT_EQ(run(kiosk, "settle")["fields"].toObject()["NJ001001"].toString().toStdString(), name);
    for (const char* id : {"NJ001001", "INS001001", "KJ001001"}) {
        QQuickItem* field = item(kiosk, id);
        ASSERT_NE(field, nullptr) << id;
        // Fields may sit in nested items, so their boxes are mapped to the scene before being held
        // against the header and footer limits, with y growing downwards.
        const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        EXPECT_LE(box.bottom(), 1700) << id << " reaches into the footer";
        EXPECT_GE(box.top(), 200) << id << " lies under the header";
    }
}

TEST_F(ContentOnStage, ALetterWithHundredsOfCombiningMarksPaintsNothingOutsideItsField)
{
    // The same screen with a plain value and with marks stacked on it: the header and the
    // neighbouring cards look the same, since the marks are clipped to the field's box.
    ContentFolder plain;
    ContentFolder marked;
    std::string accents;
    for (int i = 0; i < 320; ++i)
        accents += "\xCC\x81"; // U+0301, combining acute accent
    // The plain folder gets the same letter A, so the two screens differ in nothing but the 320
    // marks.
    replaceFirst(plain, "FXML/LINTIMJAMBI.xml", "<lintas>", "<lintas>A");
    replaceFirst(marked, "FXML/LINTIMJAMBI.xml", "<lintas>", "<lintas>A" + accents);
    QImage pictures[2];
    int i = 0;
    // The plain content must come first: the comparison runs in the second pass, while the marked
    // stage still exists to give the field's box.
    for (const ContentFolder* content : {&plain, &marked}) {
        StageDriver kiosk(QString::fromStdString(content->path().string()));
        run(kiosk, "show rs1 \"Scene 4\" play");
        run(kiosk, "settle");
        pictures[i] = shot(kiosk, QString("sheet%1.png").arg(i));
        if (i == 1) {
            QQuickItem* field = item(kiosk, "T4L001");
            ASSERT_NE(field, nullptr);
            const QRect box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height())).toAlignedRect();
            // Outside the field's box every pixel is the same; the header lies above it.
            const double scale = pictures[0].width() / 1080.0;
            // The box is in stage units and the shot in pixels. In a shot 540 wide the scale is
            // 0.5, so a left edge at 101 becomes 50, then 49 with the one-pixel margin that
            // absorbs rounding at the edges.
            const QRect inside(QPoint(int(box.left() * scale) - 1, int(box.top() * scale) - 1),
                               QPoint(int(box.right() * scale) + 1, int(box.bottom() * scale) + 1));
            // Counting first gives one failure with a total instead of one for each pixel.
            int differing = 0;
            for (int y = 0; y < pictures[0].height(); ++y)
                for (int x = 0; x < pictures[0].width(); ++x)
                    if (!inside.contains(x, y) && pictures[0].pixel(x, y) != pictures[1].pixel(x, y))
                        ++differing;
            EXPECT_EQ(differing, 0) << "pixels changed outside the field's box";
        }
        ++i;
    }
    // A null picture has no pixels, so the loop above would count no differences. This keeps a
    // missing shot from passing.
    ASSERT_FALSE(pictures[0].isNull());
    EXPECT_EQ(pictures[0].size(), pictures[1].size());
}

TEST_F(ContentOnStage, TheWebsiteScreensCodeDecodesToTheAddress)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing reader fails the test rather than skipping it.
    ASSERT_FALSE(reader.isEmpty()) << "zbarimg (zbar-tools) is installed by ./dev";
    StageDriver kiosk(ROADKIOSK_SAMPLE_CONTENT);
    run(kiosk, "show situs1 \"Scene 14\" stop");
    run(kiosk, "settle");
    // The reader is a separate program that needs a file, so the path is kept here instead of
    // loading the image through shot().
    const QString path = shots.filePath(QStringLiteral("website.png"));
    run(kiosk, "shot " + path);
    QProcess zbar;
    // With these options the reader prints only the decoded data, without the code's type in front
    // or a summary after it.
    zbar.start(reader, {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    // Trimming removes the line end that the reader prints after the data.
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), QStringLiteral(ROADKIOSK_WEBSITE));
}

} // namespace
} // namespace roadkiosk::testing
