/*
 * Drives the kiosk through its text commands and checks what its JSON state reports afterwards.
 * The fixture's tests run a driver inside the test process: a command goes in, an error string
 * comes back, empty when it was carried out, and the state is then read for label, scene,
 * position, wired buttons and targets. The tests of the command-line tool start it as a separate
 * process instead, and judge it by its output, its exit code and the files it leaves. Commands
 * build on one another, so a test first brings up the screen it needs and then acts on it.
 */
#include "content/RecordRule.h"
#include "screens/FieldPattern.h"
#include "screens/sections/SectionScreens.h"
#include "tests/support/ContentFolder.h"
#include "tools/driver/StageDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQuickItem>
#include <QTest>

#include <chrono>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

// Keeps the order of the JSON array, so comparisons with an expected list check order as well as
// membership. A state without the key gives an empty list.
QStringList wired(const QJsonObject& state)
{
    QStringList ids;
    for (const QJsonValue& id : state["wired"].toArray())
        ids << id.toString();
    return ids;
}

// GoogleTest builds a new fixture for each test, so each starts with its own driver at the
// beginning of the programme, and nothing shown or ended in one test reaches the next.
struct OnStage : ::testing::Test {
    StageDriver kiosk{ROADKIOSK_SAMPLE_CONTENT};

    // Runs a command that must succeed and returns the state it leaves. A refusal is recorded as a
    // failure with the command's name but does not stop the test, since a fatal assertion cannot
    // be used in a function that returns a value. Commands expected to be refused go to kiosk.run
    // directly.
    QJsonObject after(const QString& command)
    {
        const QString error = kiosk.run(command);
        EXPECT_TRUE(error.isEmpty()) << command.toStdString() << ": " << error.toStdString();
        return kiosk.state();
    }
};

TEST_F(OnStage, StartUpPlaysIntoTheMenuWithItsSevenButtonsWired)
{
    const QJsonObject state = after("settle");
    EXPECT_EQ(state["label"].toString(), "menu");
    EXPECT_EQ(state["scene"].toString(), "Scene 2");
    EXPECT_EQ(state["position"].toInt(), 61);
    EXPECT_EQ(wired(state), (QStringList{"BTX0", "BT1", "BT2", "BT3", "BT4", "BT5", "BT6"}));
}

TEST_F(OnStage, TheFirstListPageWorksAlthoughTheMenuNavigatesWithStop)
{
    after("settle");
    const QJsonObject page = after("click BT1");
    EXPECT_EQ(page["label"].toString(), "ruaslintim");
    EXPECT_FALSE(page["playing"].toBool());
    // The click is only accepted if the list page's own buttons are live, so reaching rs8 shows
    // that the page was set up and not merely displayed.
    EXPECT_EQ(after("click BTR8")["label"].toString(), "rs8");
}

TEST_F(OnStage, NextSevenTimesReachesTheLastPageAndPreviousSevenTimesReturns)
{
    after("show ruaslintim \"Scene 3\" stop");
    // The buttons carry the number of their page: N1 leads from page 1 to page 2, and N7 to page
    // 8, where F8 is wired. Since after() reports a refused click, a wrong page on the way shows
    // up at the next step.
    for (int n = 1; n <= 7; ++n)
        after(QString("click N%1").arg(n));
    EXPECT_EQ(kiosk.state()["label"].toString(), "ruastotal");
    EXPECT_EQ(wired(kiosk.state()), (QStringList{"BTH8", "BTX8", "F8"}));
    // Runs back from F8 to F2, seven clicks, because the first page is the goal and needs no step
    // back.
    for (int n = 8; n >= 2; --n)
        after(QString("click F%1").arg(n));
    EXPECT_EQ(kiosk.state()["label"].toString(), "ruaslintim");
}

TEST_F(OnStage, HomeShowsTheMenuWithoutTheIntroduction)
{
    after("show ruashub12 \"Scene 3\" stop");
    const QJsonObject menu = after("click BTH4");
    EXPECT_EQ(menu["label"].toString(), "menu");
    EXPECT_FALSE(menu["playing"].toBool());
}

// The entries without an act stand on their pages as plain rows: a tap on one changes nothing,
// and the drive tool says it is no button.
TEST_F(OnStage, ATapOnAnEntryWithoutAnActChangesNothing)
{
    for (const char* page : {"show bms1 \"Scene 6\" stop", "show bms4 \"Scene 6\" stop", "show b003 \"Scene 10\" stop"}) {
        after(page);
        kiosk.letTimePass(std::chrono::seconds(1));
        // Picks the entry that belongs to the page: BTB003004 for b003, BTB23 for bms4 and BTB4
        // for bms1.
        const QString id = QString(page).contains("b003") ? "BTB003004" : QString(page).contains("bms4") ? "BTB23" : "BTB4";
        QQuickItem* entry = findControl(kiosk.stage(), id);
        ASSERT_NE(entry, nullptr) << id.toStdString();
        EXPECT_FALSE(isMadeFrom(entry, "KioskButton")) << id.toStdString();
        const QJsonObject before = kiosk.state();
        // Sends a mouse event to the centre of the entry, in window coordinates, because the click
        // command refuses an item that is no button and so could not show what a visitor's tap
        // does.
        QTest::mouseClick(&kiosk.stage().window(), Qt::LeftButton, {},
                          entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        const QJsonObject state = kiosk.state();
        EXPECT_EQ(state["position"], before["position"]) << id.toStdString();
        EXPECT_FALSE(state["ended"].toBool());
        EXPECT_EQ(kiosk.run("click " + id), id + " is not a button");
    }
}

TEST_F(OnStage, ExitEndsTheProgram)
{
    bool ended = false;
    // The end is observed twice, through the signal and through the state, so that neither can be
    // lost while the other still works.
    QObject::connect(&kiosk.stage(), &QtStage::programEnded, [&] { ended = true; });
    after("show ruaslintengj \"Scene 3\" stop");
    EXPECT_TRUE(after("click BTX2")["ended"].toBool());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(kiosk.run("click BTH2").isEmpty()) << "nothing is handled after the end";
}

// Each command either does what it says or answers with an error and changes nothing.
TEST_F(OnStage, EachCommandSaysWhetherItWasCarriedOut)
{
    struct Case {
        const char* screen; // where it is given: a show command
        const char* command;
        bool carriedOut;
    };
    // Names with spaces are quoted to count as one argument. The play mode may be left out, and
    // the scene too if the label lies in the current one: ruashub12 is found from ruaslintim, both
    // in Scene 3, but rs1 is not found from the menu in Scene 2.
    const Case cases[] = {
        {"show menu \"Scene 2\" stop", "click BT1", true},
        {"show bms1 \"Scene 6\" stop", "click BTB4", false}, // a plain row, no button
        {"show menu \"Scene 2\" stop", "click", false},
        {"show menu \"Scene 2\" stop", "click nowhere", false},
        {"show menu \"Scene 2\" stop", "click BT1 BT2", false},
        {"show rs1 \"Scene 4\" stop", "click T4N001", false}, // a text field
        {"show peta10 \"Scene 5\" stop", "click petar1", false}, // the map, no button
        {"show peta10 \"Scene 5\" stop", "zoom 1.2 1.0", true},
        {"show peta10 \"Scene 5\" stop", "zoom 1.2 1.0 kotaMarker1", true},
        {"show peta10 \"Scene 5\" stop", "pan 30 -10 petaLegend", true},
        {"show peta10 \"Scene 5\" stop", "zoom 1.2 1.0 nowhere", false},
        {"show peta10 \"Scene 5\" stop", "pan 30 -10 BTH9", false}, // on the screen, not on the map
        {"show peta10 \"Scene 5\" stop", "zoom 1.2", false},
        {"show peta10 \"Scene 5\" stop", "pan thirty -10", false},
        {"show menu \"Scene 2\" stop", "zoom 1.2 1.0", false},
        {"show rs1 \"Scene 4\" stop", "pan 30 -10 petar1", false},
        {"show menu \"Scene 2\" stop", "show rs1 \"Scene 4\" play", true},
        {"show menu \"Scene 2\" stop", "show rs1 \"Scene 4\"", true},
        {"show ruaslintim \"Scene 3\" stop", "show ruashub12 play", true}, // in the current scene
        {"show menu \"Scene 2\" stop", "show rs1 \"Scene 4\" sideways", false},
        {"show menu \"Scene 2\" stop", "show rs1 stop play", false},
        {"show menu \"Scene 2\" stop", "show rs1 \"Scene 4\" play again", false},
        {"show menu \"Scene 2\" stop", "show rs1", false}, // not in the current scene
        {"show menu \"Scene 2\" stop", "show nowhere \"Scene 4\"", false},
        {"show menu \"Scene 2\" stop", "show", false},
        {"show menu \"Scene 2\" stop", "tick 3", true},
        {"show menu \"Scene 2\" stop", "tick 2000000000", true}, // resting: returns at once
        {"show menu \"Scene 2\" stop", "tick -1", false},
        {"show menu \"Scene 2\" stop", "tick many", false},
        {"show menu \"Scene 2\" stop", "settle", true},
        {"show menu \"Scene 2\" stop", "settle now", false},
        {"show menu \"Scene 2\" stop", "state", true},
        {"show menu \"Scene 2\" stop", "state please", false},
        {"show menu \"Scene 2\" stop", "shot", false},
        {"show menu \"Scene 2\" stop", "fly BT1", false},
    };
    for (const Case& c : cases) {
        // Brings up the starting screen anew for each case, so a case does not depend on where the
        // one before it ended.
        after(c.screen);
        const QJsonObject before = kiosk.state();
        const QString error = kiosk.run(c.command);
        const QJsonObject state = kiosk.state(error);
        // A missing key is neither null nor a string, so these two checks also require the error
        // key to be present in both outcomes.
        EXPECT_EQ(state["error"].isNull(), c.carriedOut) << c.command << ": " << error.toStdString();
        EXPECT_EQ(state["error"].isString(), !c.carriedOut) << c.command;
        // Only refusals are compared with the state before. A command that is carried out may
        // rightly change nothing, as a tick on a resting screen does.
        if (!c.carriedOut) {
            EXPECT_FALSE(error.trimmed().isEmpty()) << c.command;
            EXPECT_EQ(state["position"], before["position"]) << c.command;
            EXPECT_EQ(state["targets"], before["targets"]) << c.command;
            EXPECT_EQ(state["ended"], before["ended"]) << c.command;
        }
    }
    // Ending the programme comes after the table, because the commands tried below are refused
    // from then on.
    after("show menu \"Scene 2\" stop");
    after("click BTX0");
    for (const char* command : {"click BT1", "show menu \"Scene 2\" stop", "zoom 1.2 1.0", "pan 1 1"})
        EXPECT_FALSE(kiosk.run(command).isEmpty()) << command << " after the end";
}

// JSON has no numbers for these; the state line writes them as words, never as null.
TEST_F(OnStage, AStepThatWouldLeaveNoFiniteNumberIsRefusedAndTheLastGoodOneStays)
{
    struct Case {
        std::vector<const char*> accepted; // steps that change the target
        const char* refused;               // then one that would overflow or leave nothing
        const char* target;
        const char* key;
    };
    // A double reaches about 1.8e308, so one step of 1e308 still fits and a second on top of it
    // does not, in either direction. The last case shrinks a target to nothing instead. Commands
    // without a target are read back from petar1.
    const Case cases[] = {
        {{"zoom 1e308 1e308"}, "zoom 1e308 1e308", "petar1", "scaleX"},
        {{"zoom 1e308 1e308 kotaMarker2"}, "zoom -1e308 -1e308 kotaMarker2", "kotaMarker2", "scaleY"},
        {{"pan -1e308 0"}, "pan -1e308 0", "petar1", "x"},
        {{"zoom 2 2 petaLegend"}, "zoom 0 0 petaLegend", "petaLegend", "scaleX"},
    };
    // Goes through the written text on purpose: an infinite value still counts as a double in
    // memory, and only writing it out shows that it is no JSON number.
    const auto valueOf = [&](const char* target, const char* key) {
        // As drive prints it: one compact line.
        const QByteArray line = QJsonDocument(kiosk.state()).toJson(QJsonDocument::Compact);
        return QJsonDocument::fromJson(line)["targets"][target][key];
    };
    for (const Case& c : cases) {
        after("show peta10 \"Scene 5\" stop");
        const QJsonValue placed = valueOf(c.target, c.key);
        for (const char* command : c.accepted)
            after(command);
        const QJsonValue moved = valueOf(c.target, c.key);
        ASSERT_TRUE(moved.isDouble()) << c.target << " " << c.key;
        // Proves that the accepted step reached this target and key. Without it, the comparison at
        // the end would also hold for a value that never moves.
        EXPECT_NE(moved.toDouble(), placed.toDouble()) << c.accepted.front();
        // The step is sent through after(), so it must return no error: the value is held back,
        // but the command still counts as carried out.
        after(c.refused);
        const QJsonValue kept = valueOf(c.target, c.key);
        ASSERT_TRUE(kept.isDouble()) << c.refused << " wrote " << kept.toString().toStdString();
        EXPECT_EQ(kept.toDouble(), moved.toDouble()) << c.refused;
    }
}

TEST(DriveTool, PrintsOneStateLinePerCommand)
{
    QProcess tool;
    tool.start(ROADKIOSK_TOOL, {"drive", ROADKIOSK_SAMPLE_CONTENT});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("settle\nstate\nclick BT1\nsettle\nstate\nclick BTX1\nstate\nclick nowhere\n");
    // Closing the channel gives the tool the end of its input, which lets it finish; the wait
    // below relies on that.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    // Trimming drops the final newline, which would otherwise add an empty ninth entry.
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 8);
    const auto state = [&](int i) { return QJsonDocument::fromJson(lines[i]).object(); };
    EXPECT_EQ(state(1)["label"].toString(), "menu");
    EXPECT_EQ(state(1)["scene"].toString(), "Scene 2");
    EXPECT_EQ(state(4)["label"].toString(), "ruaslintim");
    EXPECT_EQ(state(4)["scene"].toString(), "Scene 3");
    EXPECT_TRUE(state(6)["ended"].toBool());
    // Asking for the state after the end is still answered without an error, unlike the click that
    // follows.
    EXPECT_TRUE(state(6)["error"].isNull());
    EXPECT_TRUE(state(7)["error"].isString());
}

TEST(AtlasTool, RendersEveryScreenWithASetupAndRecordsWhatEachShows)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const QString out = QDir::temp().filePath(QString("roadkiosk-atlas-%1").arg(QCoreApplication::applicationPid()));
    QProcess tool;
    tool.start(ROADKIOSK_TOOL, {"atlas", ROADKIOSK_SAMPLE_CONTENT, "--out", out});
    ASSERT_TRUE(tool.waitForFinished(600000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QDir folder(out);
    // The pattern takes the screen pictures, such as 001-Scene-2-menu.png, and leaves out
    // overview.png. The count must match the entries in screens.json below.
    EXPECT_EQ(folder.entryList({"*-Scene-*.png"}, QDir::Files).size(), 141);
    EXPECT_TRUE(folder.exists("index.html"));
    EXPECT_TRUE(folder.exists("overview.png"));
    QFile json(folder.filePath("screens.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonArray screens = QJsonDocument::fromJson(json.readAll()).array();
    ASSERT_EQ(screens.size(), 141);
    // The expected texts are read from the content file itself: record 0 of inforuas belongs to
    // the fields ending in 001. Carriage returns in the record are compared as the newlines the
    // atlas writes.
    const std::string document = sampleFile("FXML/LINTIMJAMBI.xml");
    for (const QJsonValue& screen : screens) {
        if (screen["label"].toString() != "rs1")
            continue;
        const QJsonObject fields = screen["fields"].toObject();
        EXPECT_EQ(fields.size(), 16);
        for (const FieldPattern& field : sectionInfoFields())
            EXPECT_EQ(fields[QString::fromStdString(fieldId(field, "001"))].toString().toStdString(),
                      QString::fromStdString(*recordValue(document, "inforuas", field.element, 0)).replace('\r', '\n').toStdString());
    }
    folder.removeRecursively();
}

// An atlas whose pages cannot be written is not an atlas: each file that failed is named, and
// the tool fails, so that a script that publishes it stops.
TEST(AtlasTool, SaysWhichFilesItCouldNotWriteAndFails)
{
    const QString out = QDir::temp().filePath(QString("roadkiosk-atlas-unwritable-%1").arg(QCoreApplication::applicationPid()));
    QDir folder(out);
    // Clears what an earlier process with the same id may have left, so that the blocked names
    // below are the only things in the way.
    folder.removeRecursively();
    // A folder where a file should go: even root cannot write there.
    const QStringList blocked = {"screens.json", "index.html", "overview.png", "001-Scene-2-menu.png"};
    // The folder inside makes each blocking folder non-empty, so it cannot be cleared by a plain
    // removal of an empty folder. The names cover the data file, the page, the overview and one
    // screen picture.
    for (const QString& name : blocked)
        ASSERT_TRUE(QDir().mkpath(folder.filePath(name + "/in-the-way")));
    QProcess tool;
    tool.start(ROADKIOSK_TOOL, {"atlas", ROADKIOSK_SAMPLE_CONTENT, "--out", out});
    ASSERT_TRUE(tool.waitForFinished(600000));
    // Both streams are joined, so the test does not depend on which one carries the messages.
    const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    EXPECT_NE(tool.exitCode(), 0) << said.toStdString();
    // Requires a message for each blocked file, so the tool has to carry on after its first
    // failure instead of stopping there.
    for (const QString& name : blocked)
        EXPECT_TRUE(said.contains("cannot write " + folder.filePath(name))) << name.toStdString() << ": " << said.toStdString();
    EXPECT_FALSE(said.contains("screens written")) << said.toStdString();
    folder.removeRecursively();
}

} // namespace
} // namespace roadkiosk::testing
