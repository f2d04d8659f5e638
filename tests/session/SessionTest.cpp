// The kiosk session's parts in the test process, offscreen: the window, the watchdog against a
// stand-in service manager's socket, and the renderer choice.

#include "app/KioskStart.h"
#include "app/VisitKeeping.h"
#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"
#include "screens/Timeline.h"
#include "stage/KioskWindow.h"
#include "stage/QtStage.h"
#include "stage/RendererChoice.h"
#include "stage/ShownScreenNote.h"
#include "stage/Watchdog.h"
#include "tests/support/NotifyListener.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace roadkiosk;
using roadkiosk::testing::NotifyListener;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// --- the window ---

struct WindowCase {
    // Also the suffix of the test's name in the suite, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    Session session;
    bool frameless;
    // After F11: still full screen (the kiosk), or a window with the pointer back.
    bool fullScreenAfterF11;
};

// Names the case in test listings, which would otherwise show its bytes.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class KioskWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(KioskWindowTest, FullScreenAtTheScreensSizeWithThePointerHidden)
{
    const WindowCase& c = GetParam();
    QQuickWindow window;
    KioskWindow kiosk(window, c.session);
    kiosk.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(window.size(), screen);
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(window.flags().testFlag(Qt::FramelessWindowHint), c.frameless);

    window.requestActivate();
    // Key input follows the active window, so the F11 presses wait until this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F11);
    // Lets the event loop run so that a change of window state can take effect. In the kiosk case
    // it gives an unwanted change time to show.
    QTest::qWait(50);
    // In a kiosk session F11 must change nothing, so a visitor cannot leave full screen with it.
    // The rest of the test is about the desktop session, where a second press goes back.
    if (c.fullScreenAfterF11) {
        EXPECT_EQ(window.visibility(), QWindow::FullScreen);
        EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
        return;
    }
    EXPECT_EQ(window.visibility(), QWindow::Windowed);
    EXPECT_NE(window.cursor().shape(), Qt::BlankCursor);
    EXPECT_LT(window.width(), window.height()); // a portrait window
    EXPECT_LE(window.height(), screen.height());

    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(50);
    EXPECT_EQ(window.visibility(), QWindow::FullScreen);
    EXPECT_EQ(window.cursor().shape(), Qt::BlankCursor);
}

INSTANTIATE_TEST_SUITE_P(Sessions, KioskWindowTest,
                         ::testing::Values(WindowCase{"Desktop", Session::Desktop, false, false},
                                           WindowCase{"Kiosk", Session::Kiosk, true, true}),
                         [](const ::testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

// A room of 1920 x 1080 is limited by its height: the window is 972 high and 972 x 9 / 16 =
// 546.75, cut to 546, wide. A room of 1080 x 1920 already has the stage's shape and gives 972 x
// 1728. In a room of 1 x 1 nine tenths would be cut to nothing, so the size is held at one pixel a
// side.
TEST(KioskWindowSize, APortraitWindowWithinTheRoom)
{
    // {room, expected}: nine tenths of the room's limiting side, in the stage's 9:16.
    const struct {
        QSize room;
        QSize expected;
    } cases[] = {
        {{1920, 1080}, {546, 972}},
        {{1080, 1920}, {972, 1728}},
        {{800, 600}, {303, 540}},
        {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KioskWindow::windowedSize(c.room), c.expected) << c.room.width() << "x" << c.room.height();
}

// --- the watchdog ---

// Runs the event loop until the condition holds or a generous deadline passes.
template <typename Condition>
bool runUntil(Condition condition, std::chrono::seconds deadline = 60s)
{
    // The condition is tested before the deadline, so one that already holds returns true without
    // running any events. A condition that never holds turns this into a plain timed run, which is
    // how the ping-rate test uses it.
    const auto end = Clock::now() + deadline;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        // Timers and frames on this thread advance only while its events are processed, so a plain
        // sleep here would stall the very thing being waited for.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

TEST(WatchdogTest, ReadyOnlyOnceTheMenuIsDrawnAndPingsFromTheStart)
{
    NotifyListener listener;
    ASSERT_TRUE(listener.bound());
    // Set before the Watchdog below is made. A period of 200 ms is short enough for pings to fall
    // within the introduction.
    qputenv("WATCHDOG_USEC", "200000");
    QtStage stage({QStringLiteral(ROADKIOSK_SAMPLE_CONTENT), true, false});
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE);
    ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    Watchdog watchdog;
    // Readiness hangs on this predicate as well as on a drawn frame: while it returns false the
    // introduction is still playing and READY=1 must not be sent.
    watchdog.readyOnceRested(stage.window(), [&navigator] { return !navigator.playing(); });
    stage.window().resize(540, 960);
    stage.window().show();
    navigator.start();

    // Latches if READY=1 is ever seen while the navigator still plays. A look at the end alone
    // could miss that, because the introduction may have finished by then.
    bool readyWhilePlaying = false;
    ASSERT_TRUE(runUntil([&] {
        const int ready = listener.count("READY=1");
        readyWhilePlaying = readyWhilePlaying || (ready > 0 && navigator.playing());
        return ready > 0;
    }));
    EXPECT_FALSE(readyWhilePlaying);
    EXPECT_EQ(navigator.currentPosition().label, "menu");
    EXPECT_EQ(navigator.currentPosition().scene, "Scene 2");
    // The introduction is two seconds long: pings came while it played.
    const auto messages = listener.messages();
    ASSERT_FALSE(messages.empty());
    // The first message received is a ping, so the service manager hears that the kiosk is alive
    // before it hears that it is ready.
    EXPECT_EQ(messages.front().text, "WATCHDOG=1");

    // Later frames, a screen changed, say nothing more of readiness; the pings go on.
    const int pingsAtReady = listener.count("WATCHDOG=1");
    navigator.controlClicked("BT6");
    EXPECT_TRUE(runUntil([&] { return listener.count("WATCHDOG=1") >= pingsAtReady + 3; }));
    EXPECT_EQ(listener.count("READY=1"), 1);
}

TEST(WatchdogTest, PingsStopWhileTheInterfaceThreadIsHeld)
{
    NotifyListener listener;
    ASSERT_TRUE(listener.bound());
    qputenv("WATCHDOG_USEC", "80000"); // a ping every 20 ms
    Watchdog watchdog;
    // Three pings come first, so that the silence measured below is a pause in a running rhythm
    // and not a watchdog that never began.
    ASSERT_TRUE(runUntil([&] { return listener.count("WATCHDOG=1") >= 3; }));

    // At one ping every 20 ms the hold has room for 25. None may come: pings sent from a thread of
    // their own would hide a frozen interface from the service manager.
    const auto heldFrom = Clock::now();
    std::this_thread::sleep_for(500ms); // the interface thread stuck in a long computation
    const auto heldUntil = Clock::now();
    // A ping sent just before the hold may arrive a moment into it.
    EXPECT_EQ(listener.count("WATCHDOG=1", heldFrom + 50ms, heldUntil), 0);
    EXPECT_TRUE(runUntil([&] { return listener.count("WATCHDOG=1", heldUntil) >= 2; }));
}

TEST(WatchdogTest, PingsComeOftenEnoughThatTheServiceManagerNeverKillsAKioskAtWork)
{
    // systemd kills a unit whose period passes without a ping; it advises pinging at half of it.
    NotifyListener listener;
    ASSERT_TRUE(listener.bound());
    qputenv("WATCHDOG_USEC", "1000000");
    const auto from = Clock::now();
    Watchdog watchdog;
    runUntil([] { return false; }, 3s);
    const auto until = Clock::now();
    std::vector<Clock::time_point> pings;
    for (const auto& m : listener.messages())
        if (m.text == "WATCHDOG=1" && m.at < until)
            pings.push_back(m.at);
    ASSERT_FALSE(pings.empty());
    // Three seconds hold three periods of one second, and two pings in each make six.
    EXPECT_GE(static_cast<long>(pings.size()), 6) << "fewer than two pings a period";
    // Starts at the moment before the watchdog was made, so the wait for the first ping is
    // measured like the gaps between pings. The check after the loop covers the stretch from the
    // last ping to the end.
    auto last = from;
    for (const auto at : pings) {
        EXPECT_LT(at - last, 1s) << "a whole period without a ping";
        last = at;
    }
    EXPECT_LT(until - last, 1s);
}

// Surrounding spaces and a line end are allowed, but the rest must be a plain positive number, so
// 30s gives no period. A number too long for 64 bits gives none either, and neither does
// 86400000001, which would fit: the upper limit lies below it.
TEST(WatchdogTest, ThePeriodInTheEnvironment)
{
    // {WATCHDOG_USEC, period in microseconds or 0 for none}
    const struct {
        const char* value;
        long long expected;
    } cases[] = {
        {"30000000", 30'000'000}, {"1", 1},  {" 250000\n", 250'000}, {"", 0},
        {"0", 0},                 {"-5", 0}, {"30s", 0},             {"99999999999999999999", 0},
        {"86400000001", 0},
    };
    for (const auto& c : cases) {
        const auto period = Watchdog::period(c.value);
        EXPECT_EQ(period ? period->count() : 0, c.expected) << '"' << c.value << '"';
    }
}

// --- the note of the screen shown ---

QMap<QString, QString> noteIn(const QString& file)
{
    // Each line is cut at its first equals sign, so a value may contain further ones; lines
    // without a key are skipped. A file that cannot be opened gives an empty map, which lets a
    // test poll before the note has been written.
    QFile in(file);
    QMap<QString, QString> fields;
    if (!in.open(QIODevice::ReadOnly))
        return fields;
    for (const QByteArray& line : in.readAll().split('\n'))
        if (const qsizetype at = line.indexOf('='); at > 0)
            fields[QString::fromUtf8(line.left(at))] = QString::fromUtf8(line.mid(at + 1));
    return fields;
}

TEST(ShownScreenNoteTest, FollowsTheScreenWithTheAtlasPictureOfEach)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shown-screen"));
    QtStage stage({QStringLiteral(ROADKIOSK_SAMPLE_CONTENT), true, false});
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE);
    ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    ShownScreenNote note(file, stage.window(), navigator);
    stage.window().resize(540, 960);
    stage.window().show();
    // Whole seconds, taken before the navigator starts, so the note's since may equal this but not
    // precede it.
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    navigator.start();

    // The atlas's names of these screens, as roadkiosk-tool atlas writes them for the sample.
    const struct {
        const char* control; // tapped on the screen before; none for the menu the introduction ends on
        const char* scene;
        const char* label;
        const char* atlas;
    } tour[] = {
        {nullptr, "Scene 2", "menu", "001-Scene-2-menu"},
        {"BT1", "Scene 3", "ruaslintim", "002-Scene-3-ruaslintim"},
        {"BTR1", "Scene 4", "rs1", "010-Scene-4-rs1"},
    };
    for (const auto& step : tour) {
        if (step.control)
            navigator.controlClicked(step.control);
        // Only the label is waited for. The other fields are then read once, which works because a
        // note replaced as a whole cannot mix the fields of two screens.
        EXPECT_TRUE(runUntil([&] { return noteIn(file).value("label") == step.label; })) << step.atlas;
        const auto fields = noteIn(file);
        EXPECT_EQ(fields.value("scene"), step.scene);
        EXPECT_EQ(fields.value("atlas"), step.atlas);
        EXPECT_EQ(fields.value("pid"), QString::number(QCoreApplication::applicationPid()));
        EXPECT_GE(fields.value("since").toLongLong(), started);
        EXPECT_LE(fields.value("since").toLongLong(), QDateTime::currentSecsSinceEpoch());
    }
    // No stray files beside it: the note is replaced whole, never written in place.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("shown-screen")});
}

// --- the start ---

// What the program leaves until after the first frame (fontconfig's reading) is begun once, after
// that frame is shown and not before it; the kiosk goes on to the menu all the same.
TEST(KioskStartTest, WorkLeftForAfterTheFirstFrameIsBegunOnceWhenItIsShown)
{
    int begun = 0;
    // Minus one means that no frame has been swapped yet, so the later comparison with 0 also
    // fails if none ever is.
    int begunAtTheFirstFrame = -1;
    bool menuReached = false;
    const KioskStart start{QStringLiteral(ROADKIOSK_SAMPLE_CONTENT), Session::Desktop, ROADKIOSK_WEBSITE,
                           std::chrono::seconds(0), {}, [&begun] { ++begun; }};
    runKiosk(start, [&](QtStage& stage, const ScreenNavigator& navigator) {
        // Notes the count at the first swapped frame only, and on every frame looks for the menu
        // at rest, which ends the run.
        QObject::connect(&stage.window(), &QQuickWindow::frameSwapped, &stage, [&] {
            if (begunAtTheFirstFrame < 0)
                begunAtTheFirstFrame = begun;
            if (!navigator.playing() && navigator.currentPosition().label == mainMenuScreen().label) {
                menuReached = true;
                QCoreApplication::quit();
            }
        });
        // Ends a run that has not reached the menu after 20 seconds, so that it fails on
        // menuReached instead of hanging.
        QTimer::singleShot(20000, &stage, [] { QCoreApplication::quit(); });
    });
    EXPECT_EQ(begunAtTheFirstFrame, 0);
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(menuReached);
}

// --- the renderer ---

// --- the visit record ---

// One run of the kiosk on the record's folder: the taps given (control ids, "idle" for the idle
// return), then the program's end.
void runKioskTapping(const QString& folder, const std::vector<std::string>& taps)
{
    // One call stands for one life of the program: stage, navigator and visit keeping are made
    // here and gone when it returns, so a second call on the same folder is a restart. Besides
    // control ids and idle, the word press clicks the window itself at 5, 5.
    QtStage stage({QStringLiteral(ROADKIOSK_SAMPLE_CONTENT), true, false});
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE);
    ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    navigator.returnWhenIdleTo(mainMenuScreen());
    VisitKeeping visits(folder, stage.window(), navigator);
    stage.window().resize(540, 960);
    stage.window().show();
    navigator.start();
    // Taps wait until the introduction is over. A fatal check in this helper leaves only the
    // helper; the calling test goes on to its own checks.
    ASSERT_TRUE(runUntil([&] { return !navigator.playing(); }));
    for (const std::string& tap : taps) {
        if (tap == "idle")
            navigator.idle();
        else if (tap == "press")
            QTest::mouseClick(&stage.window(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            navigator.controlClicked(tap);
        ASSERT_TRUE(runUntil([&] { return !navigator.playing(); }));
    }
}

std::optional<VisitRecord> recordIn(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const auto record = readVisitRecord(fd);
    ::close(fd);
    return record;
}

std::uint64_t visitsTo(const VisitRecord& record, std::string_view family)
{
    // The position of a family in screenFamilies is also its index in the record's visits.
    for (std::size_t i = 0; i < screenFamilies.size(); ++i)
        if (screenFamilies[i].second == family)
            return record.visits[i];
    // Without this failure a misspelt family would return 0 and pass wherever no visits are
    // expected.
    ADD_FAILURE() << "no family " << family;
    return 0;
}

// In both runs BT1 opens the corridor list and BTR1 a section's info, which makes 2 of each. BT5
// adds the one website visit in the first run and BTFT4001 the one photo visit in the second; idle
// and press add none.
TEST(VisitRecordTest, ScreensAVisitorOpensAreCountedByFamilyAcrossRestarts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    // The start's menu and the idle return's are nobody's visits.
    runKioskTapping(folder.path(), {"BT1", "BTR1", "idle", "BT5"});
    runKioskTapping(folder.path(), {"BT1", "BTR1", "BTFT4001", "press"});
    const auto record = recordIn(folder.path());
    ASSERT_TRUE(record);
    // family -> visits, by the taps above
    const std::vector<std::pair<std::string_view, std::uint64_t>> expected{
        {"main-menu", 0}, {"corridor-list", 2}, {"section-info", 2}, {"website", 1},
        {"section-photo", 1}, {"home-and-exit", 0}, {"bridge-info", 0}};
    for (const auto& [family, visits] : expected)
        EXPECT_EQ(visitsTo(*record, family), visits) << family;
    EXPECT_GE(record->lastTouch, before);
    EXPECT_LE(record->lastTouch, static_cast<std::int64_t>(std::time(nullptr)));
}

TEST(VisitRecordTest, ALinkInThePlaceOfTheRecordIsNeitherReadNorWrittenThrough)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    // 999 is far more than the single tap below could produce, so the number would give away a
    // record read through the link.
    VisitRecord planted;
    planted.visits[0] = 999;
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(visitRecordText(planted)));
    }
    ASSERT_TRUE(QFile::link(elsewhere, folder.filePath(QStringLiteral("visits"))));
    runKioskTapping(folder.path(), {"BT1"});
    const auto record = recordIn(folder.path());
    ASSERT_TRUE(record);
    EXPECT_EQ(visitsTo(*record, "main-menu"), 0u) << "counted on from the linked file";
    EXPECT_EQ(visitsTo(*record, "corridor-list"), 1u);
    // The link itself must have given way to a plain file, while the file it pointed to still
    // holds exactly the planted text.
    EXPECT_FALSE(QFileInfo(folder.filePath(QStringLiteral("visits"))).isSymLink());
    QFile file(elsewhere);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), visitRecordText(planted)) << "wrote through the link";
}

// The word LLVM decides nothing by itself: llvmpipe is software, yet two of the texts expected to
// be hardware name LLVM as well. An empty text is not taken for software.
TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus)
{
    // GL_RENDERER texts as drivers report them.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"V3D 4.2", false},
        {"Mali-G52 (Panfrost)", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

// A card node alone is no sign of a GPU, since plain display devices have one too. A node such as
// renderD128 or renderD129 is, and so is nvidia0 even with nothing under dri. A name must have the
// whole form: render lacks the number and cardD128 the right beginning.
TEST(RendererChoiceTest, OnlyARenderNodeOrNvidiasDeviceCanMeanAGpu)
{
    // Device files as machines have them: /dev's entries, then /dev/dri's.
    const struct {
        const char* machine;
        std::vector<std::string> devices, dri;
        bool mayBeHardware;
    } cases[] = {
        {"a container or a VM without graphics", {"null", "zero", "tty0", "fb0"}, {}, false},
        {"a VM's plain VGA, or a firmware framebuffer under KMS", {"null", "fb0", "dri"}, {"card0", "by-path"}, false},
        {"a PC with an Intel or AMD GPU", {"null", "dri"}, {"by-path", "card0", "renderD128"}, true},
        {"a second GPU's node only", {"dri"}, {"card1", "renderD129"}, true},
        {"NVIDIA's own driver without its DRM module", {"nvidia0", "nvidiactl", "nvidia-modeset"}, {}, true},
        {"names that only look alike", {"rendering", "nv", "dri"}, {"render", "cardD128"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mayDrawOpenGLInHardware(c.devices, c.dri), c.mayBeHardware) << c.machine;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application is constructed, since Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
