// Data files on the real stage: the parse runs where the file is read, and the interface thread
// goes on taking taps and turning its loop meanwhile, whatever the file.

#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "stage/QuickItems.h"
#include "stage/Watchdog.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/NotifyListener.h"
#include "tools/driver/StageDriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QThread>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>

namespace roadkiosk::testing {
namespace {

const std::string corridorFile = "FXML/LINTIMJAMBI.xml";

// Runs the interface thread's loop until `done` holds; false if it never does (a guard against a
// hang, not a measure of time).
template <typename Done>
bool turnUntil(Done done)
{
    const QDeadlineTimer guard(60'000);
    while (!done()) {
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QString shownName(StageDriver& kiosk) { return kiosk.state()["fields"].toObject()["T4R001"].toString(); }

// `filler` up to about `bytes` ahead of the sample's three records: a file that parses, shows the
// sample's values, and costs what its size costs, since the reader parses all of the filler before
// it reaches the sheet's record.
std::string grownCorridorFile(const std::string& filler, std::size_t bytes)
{
    std::string text = sampleFile(corridorFile);
    const std::size_t records = text.find("<inforuas>");
    std::string grown = text.substr(0, records);
    grown.reserve(bytes + text.size());
    while (grown.size() < bytes)
        grown += filler;
    return grown + text.substr(records);
}

// The sample's records under a root that carries `count` empty attributes.
std::string rootWithAttributes(int count)
{
    const std::string sample = sampleFile(corridorFile);
    std::string text = "<?xml version=\"1.0\"?>\n<dataruasjalan";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    return text + ">\n" + sample.substr(sample.find("<inforuas>"));
}

// `text` with empty elements nested `depth` deep put in at `at`.
std::string withNesting(std::string text, std::size_t at, int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    text.insert(at, open + close);
    return text;
}

TEST(DataFileReadingOnStage, ATapIsTakenWhileTheFileIsStillBeingParsed)
{
    const ContentFolder content;
    StageDriver kiosk(QString::fromStdString(content.path().string()));
    std::atomic<bool> parsing = false;
    std::atomic<QThread*> parsedOn = nullptr;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    kiosk.stage().setDataFileReading([&, released](std::string_view text, std::span<const FieldBinding> bindings) {
        parsedOn = QThread::currentThread();
        parsing = true;
        released.wait(); // a parse that takes as long as the test likes
        return readBoundValues(text, bindings);
    });

    ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" play"), "");
    ASSERT_TRUE(turnUntil([&] { return parsing.load(); }));
    EXPECT_NE(parsedOn.load(), QThread::currentThread()) << "parsed on the interface thread";

    // While the parse goes on, the interface thread takes the tap and shows the list.
    ASSERT_EQ(kiosk.run("click F001"), "");
    EXPECT_EQ(kiosk.state()["label"].toString(), "ruaslintim");
    release.set_value();
    ASSERT_EQ(kiosk.run("settle"), "");
    EXPECT_EQ(kiosk.navigator().loadCounts().dropped, 1u) << "the late values touch no screen";
    EXPECT_EQ(kiosk.state()["label"].toString(), "ruaslintim");
}

TEST(DataFileReadingOnStage, TheInterfaceThreadKeepsTurningWhileAHugeFileIsParsed)
{
    const ContentFolder content;
    QString sampleName;
    {
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        kiosk.run("show rs1 \"Scene 4\" play");
        ASSERT_EQ(kiosk.run("settle"), "");
        sampleName = shownName(kiosk);
        ASSERT_FALSE(sampleName.isEmpty());
    }
    // Within every limit of the reader, close to its size limit: a parse of a good part of a second.
    content.write(corridorFile, grownCorridorFile("\t<catatan>catatan pemeliharaan</catatan>\n", 60'000'000));

    StageDriver kiosk(QString::fromStdString(content.path().string()));
    std::atomic<int> turns = 0;
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [&] { ++turns; });
    turning.start(0);
    std::atomic<int> turnsAtStart = -1, turnsAtEnd = -1;
    kiosk.stage().setDataFileReading([&](std::string_view text, std::span<const FieldBinding> bindings) {
        turnsAtStart = turns.load();
        RecordValues values = readBoundValues(text, bindings);
        turnsAtEnd = turns.load();
        return values;
    });

    ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" play"), "");
    ASSERT_EQ(kiosk.run("settle"), "");
    ASSERT_GE(turnsAtStart.load(), 0) << "the file was never parsed";
    EXPECT_GT(turnsAtEnd.load(), turnsAtStart.load()) << "the interface thread stood still while the file was parsed";
    EXPECT_EQ(kiosk.navigator().loadCounts().bound, 1u);
    EXPECT_EQ(shownName(kiosk), sampleName);
}

// Files made to cost the parser most: each is refused, by the reader's limits, as a file that
// gives no values; the screen keeps its placed texts and its buttons.
TEST(DataFileReadingOnStage, AFileMadeToCostMostIsRefusedAndTheScreenWorks)
{
    const std::string sample = sampleFile(corridorFile);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"300 000 attributes on the root", rootWithAttributes(300'000)},
        {"elements nested 70 deep", withNesting(sample, sample.find("<namaruas>"), 70)},
        {"over the size limit", grownCorridorFile("\t<catatan/>\n", xmlByteLimit + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder content;
        content.write(corridorFile, c.text);
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" play"), "");
        ASSERT_EQ(kiosk.run("settle"), "");
        EXPECT_EQ(shownName(kiosk), "-") << "the placed text stays";
        EXPECT_EQ(kiosk.navigator().loadCounts().bound, 0u);
        ASSERT_EQ(kiosk.run("click F001"), "");
        EXPECT_EQ(kiosk.state()["label"].toString(), "ruaslintim");
    }
}

// Files made to cost most, read as the kiosk reads them, with the watchdog pinging from the
// interface thread and a visitor tapping Back with the mouse: once while the file is read, once after
// its load has ended. Every tap is taken at once and no ping is late, whatever the file.
TEST(DataFileReadingOnStage, AFileMadeToCostMostDelaysNeitherATapNorAWatchdogPing)
{
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    const std::string sample = sampleFile(corridorFile);
    const std::size_t firstName = sample.find("<namaruas>") + std::string("<namaruas>").size();
    // The shown record's name, one text node as large as the reader takes a file.
    std::string oneText = sample;
    oneText.insert(firstName, std::string(xmlByteLimit - sample.size() - 1, 'A'));
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"300 000 attributes on the root", rootWithAttributes(300'000)},
        {"64 MiB of one text node in the shown record", oneText},
        {"100 000 levels of nesting in the shown record", withNesting(sample, firstName, 100'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder content;
        content.write(corridorFile, c.text);
        NotifyListener listener;
        ASSERT_TRUE(listener.bound());
        qputenv("WATCHDOG_USEC", "200000"); // a ping every 50 ms; systemd kills after 200 ms without one
        StageDriver kiosk(QString::fromStdString(content.path().string()));
        QQuickWindow& window = kiosk.stage().window();
        window.show();
        Watchdog watchdog;
        const auto tapBack = [&] {
            QQuickItem* back = findControl(kiosk.stage(), QStringLiteral("F001"));
            if (!back)
                return false;
            kiosk.letTimePass(2s); // the visitor has looked at the sheet
            QTest::mouseClick(&window, Qt::LeftButton, {},
                              back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
            return kiosk.state()["label"].toString() == "ruaslintim";
        };
        const auto from = Clock::now();

        ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" stop"), "");
        EXPECT_TRUE(tapBack()) << "a tap while the file is read";

        ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" stop"), "");
        const auto ended = [&] {
            const auto counts = kiosk.navigator().loadCounts();
            return counts.bound + counts.failed > 0;
        };
        ASSERT_TRUE(turnUntil(ended));
        const auto settledFrom = Clock::now();
        ASSERT_TRUE(turnUntil([&] { return Clock::now() - settledFrom > 300ms; })); // its frames drawn
        EXPECT_TRUE(tapBack()) << "a tap after the load";
        ASSERT_TRUE(turnUntil([&] { return Clock::now() - settledFrom > 400ms; }));
        const auto until = Clock::now();

        std::vector<Clock::time_point> pings;
        for (const auto& m : listener.messages())
            if (m.text == "WATCHDOG=1" && m.at > from && m.at < until)
                pings.push_back(m.at);
        ASSERT_GE(pings.size(), 2u);
        Clock::duration longest{};
        for (std::size_t i = 1; i < pings.size(); ++i)
            longest = std::max(longest, pings[i] - pings[i - 1]);
        EXPECT_LT(longest, 200ms) << "a watchdog period without a ping: "
                                  << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms";
        if (c.text.size() == oneText.size()) {
            ASSERT_EQ(kiosk.run("show rs1 \"Scene 4\" stop"), "");
            ASSERT_EQ(kiosk.run("settle"), "");
            const std::string shown = kiosk.state()["fields"].toObject()["T4R001"].toString().toStdString();
            EXPECT_EQ(shown, std::string(fieldValueLimit, 'A')) << "the name's start, as much as any field takes";
        }
    }
}

} // namespace
} // namespace roadkiosk::testing
