#include "content/RecordRule.h"
#include "screens/FieldPattern.h"
#include "screens/sections/SectionScreens.h"
#include "tests/support/ContentFolder.h"
#include "tools/roadkiosk-tool/StageDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

QStringList wired(const QJsonObject& state)
{
    QStringList ids;
    for (const QJsonValue& id : state["wired"].toArray())
        ids << id.toString();
    return ids;
}

struct OnStage : ::testing::Test {
    StageDriver kiosk{ROADKIOSK_SAMPLE_CONTENT};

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
    EXPECT_EQ(after("click BTR8")["label"].toString(), "rs8");
}

TEST_F(OnStage, NextSevenTimesReachesTheLastPageAndPreviousSevenTimesReturns)
{
    after("show ruaslintim \"Scene 3\" stop");
    for (int n = 1; n <= 7; ++n)
        after(QString("click N%1").arg(n));
    EXPECT_EQ(kiosk.state()["label"].toString(), "ruastotal");
    EXPECT_EQ(wired(kiosk.state()), (QStringList{"BTH8", "BTX8", "F8"}));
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

TEST_F(OnStage, AClickOnAControlWithoutAnActChangesNothing)
{
    after("show bms1 \"Scene 6\" stop");
    ASSERT_NE(kiosk.stage().findControl("BTB4"), nullptr);
    const QJsonObject before = kiosk.state();
    const QJsonObject state = after("click BTB4");
    EXPECT_EQ(state["position"], before["position"]);
    EXPECT_FALSE(state["ended"].toBool());
}

TEST_F(OnStage, ExitEndsTheProgram)
{
    bool ended = false;
    QObject::connect(&kiosk.stage(), &QtStage::programEnded, [&] { ended = true; });
    after("show ruaslintengj \"Scene 3\" stop");
    EXPECT_TRUE(after("click BTX2")["ended"].toBool());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(kiosk.run("click BTH2").isEmpty()) << "nothing is handled after the end";
}

TEST(DriveTool, PrintsOneStateLinePerCommand)
{
    QProcess tool;
    tool.start(ROADKIOSK_TOOL, {"drive", ROADKIOSK_SAMPLE_CONTENT});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write("settle\nstate\nclick BT1\nsettle\nstate\nclick BTX1\nstate\nclick nowhere\n");
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 8);
    const auto state = [&](int i) { return QJsonDocument::fromJson(lines[i]).object(); };
    EXPECT_EQ(state(1)["label"].toString(), "menu");
    EXPECT_EQ(state(1)["scene"].toString(), "Scene 2");
    EXPECT_EQ(state(4)["label"].toString(), "ruaslintim");
    EXPECT_EQ(state(4)["scene"].toString(), "Scene 3");
    EXPECT_TRUE(state(6)["ended"].toBool());
    EXPECT_TRUE(state(6)["error"].isNull());
    EXPECT_TRUE(state(7)["error"].isString());
}

TEST(AtlasTool, RendersEveryScreenWithASetupAndRecordsWhatEachShows)
{
    const QString out = QDir::temp().filePath(QString("roadkiosk-atlas-%1").arg(QCoreApplication::applicationPid()));
    QProcess tool;
    tool.start(ROADKIOSK_TOOL, {"atlas", ROADKIOSK_SAMPLE_CONTENT, "--out", out});
    ASSERT_TRUE(tool.waitForFinished(600000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QDir folder(out);
    EXPECT_EQ(folder.entryList({"*-Scene-*.png"}, QDir::Files).size(), 141);
    EXPECT_TRUE(folder.exists("index.html"));
    EXPECT_TRUE(folder.exists("overview.png"));
    QFile json(folder.filePath("screens.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonArray screens = QJsonDocument::fromJson(json.readAll()).array();
    ASSERT_EQ(screens.size(), 141);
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

} // namespace
} // namespace roadkiosk::testing
