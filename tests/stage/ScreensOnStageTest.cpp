/*
 * Drives the kiosk's screens on a real stage and compares what they show with the sample content:
 * record fields, pictures, controls, accessible names and the map's movements. The fixture owns a
 * StageDriver, and its helper runs a textual command, lets a second go by and returns the
 * resulting state as JSON for the tests to take apart. A record's read comes back only after its
 * screen is up, so the tests run settle before they judge fields or pictures. The map tests build
 * on the same fixture, start on the map screen and mostly send pointer events straight to the
 * window, reading the effect from the items' transforms.
 */
#include "content/RecordRule.h"
#include "screens/FieldPattern.h"
#include "screens/sections/SectionScreens.h"
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"
#include "tools/driver/StageInspection.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

// The text as a field holds it: the content's carriage returns become line feeds, one for one, so
// "a\rb" is compared as "a\nb".
QString shown(std::string value)
{
    QString text = QString::fromStdString(value);
    return text.replace('\r', '\n');
}

// Every test gets a fixture of its own and so a newly started kiosk. The driver is held by pointer
// because a test may have to replace it midway, once the kiosk has ended.
struct ScreensOnStage : ::testing::Test {
    std::unique_ptr<StageDriver> kiosk = std::make_unique<StageDriver>(ROADKIOSK_SAMPLE_CONTENT);

    // Runs one drive command and returns the state as it is a second later. A failed command is
    // reported with its error but does not stop the test, so the checks that follow still run
    // against whatever is shown.
    QJsonObject after(const QString& command)
    {
        const QString error = kiosk->run(command);
        EXPECT_TRUE(error.isEmpty()) << command.toStdString() << ": " << error.toStdString();
        // A visitor looks at a new screen before touching it: the touches that follow are taken.
        kiosk->letTimePass(std::chrono::seconds(1));
        return kiosk->state();
    }
    // Returns all the fields on the screen, keyed by field id, not a single one.
    QJsonObject field(const QString& command) { return after(command)["fields"].toObject(); }

    // The sixteen fields a section info screen shows for its record, by the record rule.
    static std::map<QString, QString> expectedSheet(const std::string& code, const std::string& file, std::size_t index)
    {
        // The expected texts are worked out from the sample file itself, so the sample can change
        // without the tests, as long as the record keeps its index. The index counts from zero:
        // section 001 is record 0 of its file.
        const std::string document = sampleFile(file);
        std::map<QString, QString> expected;
        // The section's code only goes into the field's id; which record is read depends on the
        // index alone. Code and index must therefore be passed as a matching pair.
        for (const FieldPattern& field : sectionInfoFields())
            expected[QString::fromStdString(fieldId(field, code))] =
                shown(recordValue(document, "inforuas", field.element, index).value());
        return expected;
    }
    // Turned into a map, the whole sheet is compared at once, so a field too many fails as surely
    // as a missing or wrong one. A value that is not a string becomes an empty text.
    static std::map<QString, QString> asMap(const QJsonObject& fields)
    {
        std::map<QString, QString> map;
        for (auto i = fields.begin(); i != fields.end(); ++i)
            map[i.key()] = i.value().toString();
        return map;
    }
};

TEST_F(ScreensOnStage, ASectionSheetShowsItsRecordAndLeadsBackToItsPage)
{
    after("show ruasmetro1 \"Scene 3\" stop");
    after("click BTR41A");
    // The fields are taken only after settling; straight after the click the record may not have
    // been read yet.
    const QJsonObject fields = field("settle");
    EXPECT_EQ(kiosk->state()["label"].toString(), "rs41A");
    EXPECT_EQ(asMap(fields), expectedSheet("0041A", "FXML/LINMETRO.xml", 10));
    // These values are written out here instead of being worked out by recordValue, so they also
    // catch a mistake that the stage and the expected sheet would share.
    EXPECT_EQ(fields["T4N0041A"].toString(), "004.1A.K");
    EXPECT_TRUE(fields["T4G0041AA"].toString().contains("\u00b0")) << "the degree sign";
    EXPECT_EQ(fields["T4G0041AA"].toString().count('\n'), 1) << "latitude above longitude";
    EXPECT_EQ(after("click F0041A")["label"].toString(), "ruasmetro1");
}

TEST_F(ScreensOnStage, TheLastRecordAndTheSectionListedOnlyOnTheSecondMetroPage)
{
    // This sheet is opened directly, without passing through a list page, and has to fill itself
    // all the same.
    after("show rs7 \"Scene 4\" play");
    EXPECT_EQ(asMap(field("settle")), expectedSheet("007", "FXML/LINMETRO.xml", 31));
    after("show ruasmetro2 \"Scene 3\" stop");
    after("click BTR516");
    EXPECT_EQ(asMap(field("settle")), expectedSheet("00516", "FXML/LINMETRO.xml", 20));
    // The way back is the second page this section is listed on, not the first one of the same
    // list.
    EXPECT_EQ(after("click F00516")["label"].toString(), "ruasmetro2");
}

TEST_F(ScreensOnStage, ACompletionAfterTheVisitEndedChangesNothing)
{
    // The navigator is called directly because the after helper would let a second pass between
    // the two visits, and the first read could then be back in time.
    kiosk->navigator().showScreen({"rs1", "Scene 4"}, NavMode::Stop);
    kiosk->navigator().showScreen({"rs1", "Scene 4"}, NavMode::Stop); // again, before the read is back
    const QJsonObject fields = field("settle");
    // Each visit starts a read of its own. The first comes back to a visit that is over and is
    // dropped, the second is bound, hence one of each, and the sheet is still filled completely.
    EXPECT_EQ(kiosk->navigator().loadCounts().dropped, 1u);
    EXPECT_EQ(kiosk->navigator().loadCounts().bound, 1u);
    EXPECT_EQ(asMap(fields), expectedSheet("001", "FXML/LINTIMJAMBI.xml", 0));
}

TEST_F(ScreensOnStage, TheSectionScreensOfOneSectionShowExactlyTheirOwnPicturesAndFields)
{
    struct Step {
        QString command;
        QString label;
        QStringList pictures;
        int fields;
    };
    after("show rs1 \"Scene 4\" play");
    // The steps form a chain and cannot be reordered: each button lies on the screen the step
    // before has opened, from the sheet to the photos, the map, sv1 and back to the sheet.
    for (const Step& step : {Step{"click BTFT4001", "ft1", {"FOTO/001A.JPG", "FOTO/001B.JPG"}, 8},
                             Step{"click BTPT11001", "pt1", {"PETA/P001A.JPG"}, 6},
                             Step{"click BTS12001", "sv1", {}, 50}, Step{"click BTIN13001", "rs1", {}, 16}}) {
        after(step.command);
        const QJsonObject state = after("settle");
        EXPECT_EQ(state["label"].toString(), step.label);
        QStringList pictures;
        // The paths are gathered in the order the state lists them, so the comparison below also
        // fails on swapped pictures. On a screen without pictures the loop does nothing and the
        // list must stay empty.
        for (const QJsonValue& picture : state["pictures"].toArray()) {
            pictures << picture["path"].toString();
            EXPECT_EQ(picture["state"].toString(), "shown");
        }
        EXPECT_EQ(pictures, step.pictures) << step.label.toStdString();
        const QJsonObject fields = state["fields"].toObject();
        EXPECT_EQ(fields.size(), step.fields) << step.label.toStdString();
        // A lone dash counts as a field nobody has filled, so a right number of fields is not
        // enough to pass.
        for (auto i = fields.begin(); i != fields.end(); ++i)
            EXPECT_NE(i.value().toString(), "-") << i.key().toStdString() << " was not filled";
    }
}

// The generator paints each picture's corners in fixed colours: probe them on the screenshot.
void expectColour(const QImage& shot, double x, double y, QColor colour, const char* what)
{
    // Fractions are cut off, so 273.2 probes column 273. Each channel may be off by up to 40,
    // which leaves room for what JPEG compression and scaling do to a flat colour.
    const QColor seen = shot.pixelColor(static_cast<int>(x), static_cast<int>(y));
    EXPECT_NEAR(seen.red(), colour.red(), 40) << what;
    EXPECT_NEAR(seen.green(), colour.green(), 40) << what;
    EXPECT_NEAR(seen.blue(), colour.blue(), 40) << what;
}

// Four different colours, one to a corner, so that a picture mirrored, turned or cropped is told
// from one drawn properly.
const QColor red(220, 30, 30), green(30, 160, 60), blue(30, 60, 200), yellow(240, 200, 20);

TEST_F(ScreensOnStage, PhotosAndMapsAreDrawnAtTheirPlaceAndScale)
{
    after("show ft1 \"Scene 11\" play");
    after("settle");
    QImage shot = kiosk->stage().window().grabWindow();
    // The probes below are absolute pixel positions, so a window of another size would make them
    // meaningless; the test stops here in that case.
    ASSERT_EQ(shot.size(), QSize(1080, 1920));
    // The scale of a 400 x 300 photo. The probes lie 16 picture pixels inside each edge, at 16 and
    // 384 across and 16 and 284 down: the bottom right one of the upper photo is at 250 + 384 *
    // 1.45 = 806.8 and 530 + 284 * 1.45 = 941.8.
    const double s = 1.45;
    for (double top : {530.0, 1120.0}) {
        expectColour(shot, 250 + 16 * s, top + 16 * s, red, "top left");
        expectColour(shot, 250 + 384 * s, top + 16 * s, green, "top right");
        expectColour(shot, 250 + 16 * s, top + 284 * s, blue, "bottom left");
        expectColour(shot, 250 + 384 * s, top + 284 * s, yellow, "bottom right");
    }
    // Ten pixels left of the photo's edge at 250 and level with its red corner: a photo drawn too
    // far left or too wide would show red here.
    const QColor outside = shot.pixelColor(240, 560);
    EXPECT_FALSE(std::abs(outside.red() - red.red()) < 40 && std::abs(outside.green() - red.green()) < 40)
        << "nothing red left of the photo";

    after("show pt2 \"Scene 12\" play");
    after("settle");
    shot = kiosk->stage().window().grabWindow();
    // The map has its own place and scale: the lower probe falls at 325 + 212 * 1.89 = 725.68 and
    // 530 + 584 * 1.89 = 1633.76, so on pixel 725, 1633.
    expectColour(shot, 325 + 16 * 1.89, 530 + 16 * 1.89, red, "map top left");
    expectColour(shot, 325 + 212 * 1.89, 530 + 584 * 1.89, yellow, "map bottom right");
}

// Rewrites only the size a JPEG declares in its frame header and leaves the picture data alone, so
// the header promises far more pixels than the file holds. Width and height must fit in sixteen
// bits; data without a baseline or progressive frame marker comes back unchanged.
QByteArray jpegWithDeclaredSize(const QByteArray& jpeg, int width, int height)
{
    QByteArray patched = jpeg;
    // The bound keeps the last byte written, i + 8, inside the data.
    for (int i = 0; i + 8 < patched.size(); ++i) {
        // Compared as unsigned, since a plain char may be signed and 0xFF would then never match.
        const auto marker = static_cast<unsigned char>(patched[i + 1]);
        if (static_cast<unsigned char>(patched[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // After the two marker bytes come two of length and one of precision, so the height
            // starts at offset 5 and the width at 7, high byte first: 8000 is written as 0x1F,
            // 0x40.
            patched[i + 5] = static_cast<char>(height >> 8);
            patched[i + 6] = static_cast<char>(height & 0xFF);
            patched[i + 7] = static_cast<char>(width >> 8);
            patched[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return patched;
}

// Replaces one of a page's two photos by bytes that must not be drawn, and checks that the damage
// stays in that slot: the other photo, the text and the way back work as usual.
TEST(PicturesOnStage, WhatIsNotADecodableJpegWithinTheLimitLeavesAnEmptySlot)
{
    const QByteArray jpeg = QByteArray::fromStdString(sampleFile("FOTO/001A.JPG"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A sound picture of ordinary size, so that only its format can be the reason for refusing it.
    QImage(400, 300, QImage::Format_RGB32).save(&buffer, "PNG");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a PNG named .JPG", png},
        {"a header declaring 65500 x 65500", jpegWithDeclaredSize(jpeg, 65500, 65500)},
        {"a header declaring 8000 x 8000", jpegWithDeclaredSize(jpeg, 8000, 8000)},
        {"truncated", jpeg.left(jpeg.size() / 2)},
        {"zero bytes", {}},
        {"a start marker only", QByteArray("\xFF\xD8", 2)},
    };
    for (const auto& c : cases) {
        // Declared before the driver and so destroyed after it: the folder is there for as long as
        // the kiosk may read from it.
        ContentFolder content;
        content.write("FOTO/001A.JPG", c.bytes.toStdString());
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show ft1 \"Scene 11\" play");
        // The comma operator makes the order certain: settle runs first, and only then is the
        // state taken.
        const QJsonObject state = (kiosk.run("settle"), kiosk.state());
        const QJsonArray pictures = state["pictures"].toArray();
        // Both slots are listed even when one stays empty. The test has to stop on another number,
        // because the next lines index into the list.
        ASSERT_EQ(pictures.size(), 2) << c.name;
        EXPECT_EQ(pictures[0]["state"].toString(), "empty") << c.name;
        EXPECT_EQ(pictures[1]["state"].toString(), "shown") << c.name;
        EXPECT_EQ(state["fields"].toObject()["T11N001"].toString(), "001.") << c.name;
        kiosk.run("click BTIN11001");
        EXPECT_EQ(kiosk.state()["label"].toString(), "rs1") << c.name;
        EXPECT_TRUE(kiosk.state()["pictures"].toArray().isEmpty()) << c.name;
    }
}

// Walks to the sheet by the buttons a visitor would use, so the menu, the lists between and the
// sheet's own wiring are checked along the way.
TEST_F(ScreensOnStage, ABridgeSheetFromTheMenu)
{
    after("settle");
    after("click BT2");
    after("click BTB1");
    after("click BTB001006");
    const QJsonObject fields = field("settle");
    EXPECT_EQ(fields["N001006"].toString(), "15.001.006.0");
    EXPECT_EQ(fields["TKA001006"].toString().count('\n'), 1);
    EXPECT_EQ(fields.size(), 19);
    after("click BTFT16001006");
    const QJsonObject page = after("settle");
    EXPECT_EQ(page["fields"].toObject()["N17001006"].toString(), "15.001.006.0");
    EXPECT_EQ(page["pictures"].toArray().size(), 2);
    // The path has blanks in its folder and file names, and the picture must be found with them.
    EXPECT_EQ(page["pictures"].toArray()[0].toObject()["path"].toString(), "FOTO JBT/001/AW 15.001.006.JPG");
    EXPECT_EQ(page["pictures"].toArray()[0].toObject()["state"].toString(), "shown");
}

TEST_F(ScreensOnStage, TheBridgePhotoPagesControlsLieClearOfTheirTwoPhotos)
{
    // A 400 x 300 photo drawn at 1.45 in the upper and the lower slot.
    const QRectF photos[] = {{250, 530, 580, 435}, {250, 1120, 580, 435}};
    for (const char* page : {"fta001001", "ftb001002", "ftc001006"}) {
        after(QString("show %1 \"Scene 17\" play").arg(page));
        const std::vector<WiredControl> wired = kiosk->navigator().wiredControls();
        // The third letter of the page's label decides how many controls are expected: four on the
        // fta page, two on ftb and ftc.
        EXPECT_EQ(wired.size(), page[2] == 'a' ? 4u : 2u) << page;
        for (const WiredControl& control : wired) {
            const QQuickItem* item = findControl(kiosk->stage(), QString::fromStdString(control.controlId));
            ASSERT_NE(item, nullptr) << page << ": " << control.controlId;
            // The box is mapped to the scene so that it shares the photos' coordinates, whatever
            // parents the item is nested in. Boxes that merely touch a photo's edge do not
            // intersect it.
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            for (const QRectF& photo : photos)
                EXPECT_FALSE(box.intersects(photo)) << page << ": " << control.controlId << " lies under a photo";
            EXPECT_LE(box.bottom(), 1920) << control.controlId;
        }
    }
}

TEST_F(ScreensOnStage, TheSettingsStepGivesTheStartCoordinatesTheirAccessibleNameAndDescription)
{
    // Qt keeps an item's accessible properties in an attached object among the item's children,
    // and its class is private to Qt, so it is found by class name. An item that is missing or has
    // no such object gives two empty texts.
    const auto accessibility = [&](const QString& field) {
        QQuickItem* item = findControl(kiosk->stage(), field);
        for (QObject* child : item ? item->children() : QObjectList{})
            if (QByteArray(child->metaObject()->className()) == "QQuickAccessibleAttached")
                return std::pair{child->property("name").toString(), child->property("description").toString()};
        return std::pair{QString(), QString()};
    };
    after("show rs1 \"Scene 4\" play");
    const auto [name, description] = accessibility("T4G001A");
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(description.isEmpty());
    // The end coordinates may have no name or another one, but not this one; without the check,
    // settings applied to every field would pass.
    EXPECT_NE(name, accessibility("T4G001B").first) << "only the start coordinates carry the settings";
    after("show jb001002 \"Scene 16\" play");
    EXPECT_FALSE(accessibility("TKA001002").second.isEmpty());
}

TEST_F(ScreensOnStage, TheWebsiteButtonAsksForTheAddressOncePerTap)
{
    after("show situs1 \"Scene 14\" stop");
    after("click BTW14");
    // The helper's second between the clicks makes them two separate taps, so two requests are
    // expected. A button that fired twice per tap would give four.
    const QJsonObject state = after("click BTW14");
    EXPECT_EQ(state["opened"].toArray().size(), 2);
    EXPECT_EQ(state["opened"].toArray()[0].toString(), ROADKIOSK_WEBSITE);
    EXPECT_EQ(state["label"].toString(), "situs1");
    EXPECT_EQ(after("click BTHS14")["label"].toString(), "menu");
}

// Starts each test on the map, reached from the menu. The window is asked for anew at each use,
// because a test may replace the driver and its window with it.
struct MapOnStage : ScreensOnStage {
    QQuickWindow& window() { return kiosk->stage().window(); }
    // The id must belong to an item on the screen shown that can be transformed; there is no
    // fallback value.
    ItemTransform target(const QString& id) { return kiosk->stage().transformOf(id.toStdString()).value(); }
    // Worked out from where the item is now, so it follows a map that has been moved or enlarged.
    // The control must be on the screen shown.
    QPointF sceneCentreOf(const QString& id)
    {
        QQuickItem* item = findControl(kiosk->stage(), id);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    void SetUp() override
    {
        after("settle");
        after("click BT4");
    }
};

TEST_F(MapOnStage, AZoomStepScalesTheMapAsTheDriveToolSaysIt)
{
    // The two factors differ, yet both axes must end at their mean, (1.2 + 1.0) / 2 = 1.1, so the
    // map keeps its proportions.
    const QJsonObject state = after("zoom 1.2 1.0");
    EXPECT_NEAR(state["targets"].toObject()["petar1"].toObject()["scaleX"].toDouble(), 1.1, 1e-9);
    EXPECT_NEAR(state["targets"].toObject()["petar1"].toObject()["scaleY"].toDouble(), 1.1, 1e-9);
}

TEST_F(MapOnStage, TwoFingersSpreadingEnlargeTheMapAndAPinchOnAMarkerChangesOnlyTheMarker)
{
    QPointingDevice* touch = QTest::createTouchDevice();
    const QPoint open(80, 1000); // open map, away from markers and legend
    // Each statement sends its touch points together when its temporary is destroyed, so press,
    // move and release arrive as three events with both fingers in each. The fingers go from 100
    // to 200 pixels apart; the check asks for more than 1.5 rather than 2, as part of the way may
    // go into recognising the gesture.
    QTest::touchEvent(&window(), touch).press(0, open).press(1, open + QPoint(100, 0));
    QTest::touchEvent(&window(), touch).move(0, open - QPoint(50, 0)).move(1, open + QPoint(150, 0));
    QTest::touchEvent(&window(), touch).release(0, open - QPoint(50, 0)).release(1, open + QPoint(150, 0));
    EXPECT_GT(target("petar1").scaleX, 1.5);
    EXPECT_DOUBLE_EQ(target("petar1").scaleX, target("petar1").scaleY);

    after("show peta10 \"Scene 5\" stop");
    const QPoint marker = sceneCentreOf("kotaMarker1").toPoint();
    // Only 8 pixels apart at first, so that both fingers land on the small marker, then 16.
    QTest::touchEvent(&window(), touch).press(0, marker - QPoint(4, 0)).press(1, marker + QPoint(4, 0));
    QTest::touchEvent(&window(), touch).move(0, marker - QPoint(8, 0)).move(1, marker + QPoint(8, 0));
    QTest::touchEvent(&window(), touch).release(0, marker - QPoint(8, 0)).release(1, marker + QPoint(8, 0));
    EXPECT_GT(target("kotaMarker1").scaleX, 1.5);
    // The map was enlarged a moment ago, so this also shows that opening the map screen again puts
    // it back to its placed scale.
    EXPECT_DOUBLE_EQ(target("petar1").scaleX, 1.0);
}

TEST_F(MapOnStage, AMouseDragMovesTheMapAndTheWheelZooms)
{
    const ItemTransform placed = target("petar1");
    QTest::mousePress(&window(), Qt::LeftButton, {}, QPoint(80, 1000));
    QTest::mouseMove(&window(), QPoint(110, 980));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, QPoint(110, 980));
    // The map follows the whole way from (80, 1000) to (110, 980), 30 right and 20 up, with
    // nothing lost at the start of the drag.
    EXPECT_NEAR(target("petar1").x, placed.x + 30, 1e-6);
    EXPECT_NEAR(target("petar1").y, placed.y - 20, 1e-6);

    // An angle of 120 is one notch of an ordinary mouse wheel, and one notch enlarges the map by a
    // tenth.
    QWheelEvent wheel(QPointF(80, 1000), window().mapToGlobal(QPointF(80, 1000)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window(), &wheel);
    EXPECT_NEAR(target("petar1").scaleX, 1.1, 1e-9);
}

// Each gesture acts on what is seen under its centre where it begins: the map, or an object on it.
TEST_F(MapOnStage, GesturesActOnlyOnWhatIsUnderThem)
{
    enum class Input { Pinch, TwoFingerPan, PinchSlidingIn, TouchpadPinch, Wheel, MouseDrag };
    struct Case {
        const char* name;
        const char* before; // a drive command first, or none
        Input input;
        // A function rather than a point, as the position is only known once the case's screen is
        // up and its first command has run.
        std::function<QPointF()> centre;
        QString moved; // the one object that changes, or none
    };
    const auto at = [](double x, double y) { return [x, y] { return QPointF(x, y); }; };
    // Captures the fixture and not the driver, so it still finds the item after the kiosk has been
    // replaced.
    const auto on = [this](const char* id) { return [this, id] { return sceneCentreOf(id); }; };
    // An empty last entry means that no object may change. The cases with a command first tell
    // what is seen from where the map's item reaches: enlarged, it extends under the footer, and
    // panned down by 700 it leaves part of its own window bare.
    const Case cases[] = {
        {"a pinch on the open map", nullptr, Input::Pinch, at(80, 1000), "petar1"},
        {"a pinch on a town", nullptr, Input::Pinch, on("kotaMarker1"), "kotaMarker1"},
        {"a pinch on the header", nullptr, Input::Pinch, at(540, 100), ""},
        {"a pinch on the hint above the map", nullptr, Input::Pinch, at(540, 240), ""},
        {"a pinch on Home", nullptr, Input::Pinch, on("BTH9"), ""},
        {"a pinch on Exit", nullptr, Input::Pinch, on("BTX9"), ""},
        {"a pinch between the map's window and the buttons", nullptr, Input::Pinch, at(540, 1720), ""},
        {"a pinch on the enlarged map's part hidden under the footer", "zoom 2 2", Input::Pinch, at(540, 1720), ""},
        {"a pinch on Home over the enlarged map's hidden part", "zoom 2 2", Input::Pinch, on("BTH9"), ""},
        {"a pinch in the window where the map has moved away", "pan 0 700", Input::Pinch, at(80, 600), ""},
        {"a pinch that begins on the header and slides onto the map", nullptr, Input::PinchSlidingIn, at(540, 100), ""},
        {"two fingers moving together on the map", nullptr, Input::TwoFingerPan, at(80, 1000), "petar1"},
        {"two fingers moving together on the header", nullptr, Input::TwoFingerPan, at(540, 100), ""},
        {"two fingers moving together on Home", nullptr, Input::TwoFingerPan, on("BTH9"), ""},
        {"a touchpad pinch on the map", nullptr, Input::TouchpadPinch, at(80, 1000), "petar1"},
        {"a touchpad pinch on the header", nullptr, Input::TouchpadPinch, at(540, 100), ""},
        {"a touchpad pinch on Home", nullptr, Input::TouchpadPinch, on("BTH9"), ""},
        {"a wheel on the map", nullptr, Input::Wheel, at(80, 1000), "petar1"},
        {"a wheel on the header", nullptr, Input::Wheel, at(540, 100), ""},
        {"a wheel on the enlarged map's part hidden under the footer", "zoom 2 2", Input::Wheel, at(540, 1720), ""},
        {"a mouse drag on the map", nullptr, Input::MouseDrag, at(80, 1000), "petar1"},
        {"a mouse drag from the header", nullptr, Input::MouseDrag, at(540, 100), ""},
        {"a mouse drag from the enlarged map's part hidden under the footer", "zoom 2 2", Input::MouseDrag,
         at(540, 1720), ""},
    };
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    QPointingDevice* touchpad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    for (const Case& c : cases) {
        if (kiosk->navigator().ended()) { // two fingers lifted from Exit tap it
            kiosk = std::make_unique<StageDriver>(ROADKIOSK_SAMPLE_CONTENT);
            // A new kiosk has to settle before it is sent to the map.
            after("settle");
        }
        // Shown anew for every case, because the one before may have moved the map or, by lifting
        // its fingers from Home, left the screen.
        after("show peta10 \"Scene 5\" stop");
        if (c.before)
            after(c.before);
        // Taken after the case's own command, so that its zoom or pan is not mistaken for the
        // gesture's effect.
        const QJsonObject before = kiosk->state()["targets"].toObject();
        const QPoint centre = c.centre().toPoint();
        // A pinch goes from 80 to 120 pixels between the fingers, a factor of 1.5. The two-finger
        // pan keeps them 80 apart and moves both 30 down, so only the position can change.
        const QPoint apart(40, 0), spread(60, 0), drift(0, 30);
        QJsonObject during;
        switch (c.input) {
        case Input::Pinch:
        case Input::TwoFingerPan:
        case Input::PinchSlidingIn: {
            // The sliding pinch starts around the header and ends around the open map; since the
            // beginning decides, the map must stay still.
            const QPoint end = c.input == Input::PinchSlidingIn ? QPoint(80, 1000) : centre;
            const QPoint a = c.input == Input::TwoFingerPan ? end - apart + drift : end - spread;
            const QPoint b = c.input == Input::TwoFingerPan ? end + apart + drift : end + spread;
            QTest::touchEvent(&window(), touchScreen).press(0, centre - apart).press(1, centre + apart);
            QTest::touchEvent(&window(), touchScreen).move(0, a).move(1, b);
            during = kiosk->state()["targets"].toObject(); // before a lift that may tap a button
            QTest::touchEvent(&window(), touchScreen).release(0, a).release(1, b);
            break;
        }
        case Input::TouchpadPinch: {
            // A touchpad pinch reaches the window as a native zoom gesture, not as touch points,
            // and so needs an event of its own.
            QNativeGestureEvent pinch(Qt::ZoomNativeGesture, touchpad, 2, centre, centre, window().mapToGlobal(centre),
                                      0.25, {});
            QCoreApplication::sendEvent(&window(), &pinch);
            break;
        }
        case Input::Wheel: {
            QWheelEvent wheel(centre, window().mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&window(), &wheel);
            break;
        }
        case Input::MouseDrag:
            QTest::mousePress(&window(), Qt::LeftButton, {}, centre);
            QTest::mouseMove(&window(), centre + QPoint(30, 40));
            during = kiosk->state()["targets"].toObject();
            QTest::mouseRelease(&window(), Qt::LeftButton, {}, centre + QPoint(30, 40));
            break;
        }
        // The wheel and the touchpad have no lift that could tap a button, so their effect is read
        // here, after the event.
        if (during.isEmpty())
            during = kiosk->state()["targets"].toObject();
        // The same objects must be there before and after; otherwise a missing one would be
        // compared as an undefined value, or the screen would have changed under the gesture.
        ASSERT_EQ(during.keys(), before.keys()) << c.name;
        for (const QString& id : before.keys()) {
            // The whole transform is compared, so a shift counts as a change just as scaling does.
            if (id == c.moved)
                EXPECT_NE(during[id], before[id]) << c.name << ": " << id.toStdString() << " stays";
            else
                EXPECT_EQ(during[id], before[id]) << c.name << ": " << id.toStdString() << " changes";
        }
    }
}

TEST_F(MapOnStage, TapsKeepWorkingOnOtherScreensAfterTheMap)
{
    after("click BTH9");
    after("click BT1");
    QQuickItem* next = findControl(kiosk->stage(), "N1");
    ASSERT_NE(next, nullptr);
    // A real click at the button's place in the window, where a drive command might bypass pointer
    // handling: it fails if the map's gesture handling still takes the pointer after the screen
    // was left.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint());
    EXPECT_EQ(kiosk->state()["label"].toString(), "ruaslintengj");
}

} // namespace
} // namespace roadkiosk::testing
