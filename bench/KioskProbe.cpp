// Started afresh by bench_click, so that start-up and peak memory are those of a new process.
//
//   kiosk_probe first-frame   starts as the kiosk does, through the program's own start, on an
//                             offscreen screen of the kiosk's size, and prints "frame <position>
//                             <VmHWM KB>" at the first frame drawn, then quits
//   kiosk_probe tour          enters every screen with a setup once, on the driver, draws it,
//                             and prints "tour <screens> <VmHWM KB> <misplaced>"
//   kiosk_probe photos DIR    on the content in DIR, taps FOTO on section 001's data sheet and
//                             waits for both photos drawn; prints "photos <VmHWM KB> <longest
//                             frame ms> <frames> <tap to drawn ms> <longest stall ms>
//                             <states>", the stall the longest the interface thread was busy

#include "app/KioskStart.h"
#include "stage/FaultReport.h"
#include "stage/HeapArenas.h"
#include "ScreenTour.h"
#include "StageWaits.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstring>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

int firstFrame()
{
    const KioskStart start{QString(ROADKIOSK_SAMPLE_CONTENT), Session::Kiosk, ROADKIOSK_WEBSITE_ADDRESS};
    return runKiosk(start, [](QtStage& stage, const ScreenNavigator& navigator) {
        QObject::connect(&stage.window(), &QQuickWindow::frameSwapped, &stage.window(),
                         [&navigator, drawn = false]() mutable {
                             if (drawn)
                                 return;
                             drawn = true;
                             std::printf("frame %zu %ld\n", navigator.position(), statusKb("VmHWM"));
                             std::fflush(stdout);
                             QCoreApplication::exit(0);
                         },
                         Qt::DirectConnection);
    });
}

int tour()
{
    StageDriver driver(ROADKIOSK_SAMPLE_CONTENT);
    FrameCounter frames(driver.stage().window());
    command(driver, "settle");
    const std::vector<TourStop> stops = screenTour(driver.navigator().catalogue());
    int misplaced = 0;
    for (const TourStop& stop : stops) {
        command(driver, stop.show);
        command(driver, "settle");
        frames.waitForNextFrame(driver.stage().window()); // drawn, as a visitor would see it
        misplaced += driver.navigator().position() != stop.position ? 1 : 0;
    }
    std::printf("tour %zu %ld %d\n", stops.size(), statusKb("VmHWM"), misplaced);
    return 0;
}

// A frame's work on the interface thread, where the software scene graph draws: from the
// synchronisation with the items to the frame handed over.
class FrameDurations {
public:
    explicit FrameDurations(QQuickWindow& window)
        : started_(QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window,
                                    [this] { clock_.start(); }, Qt::DirectConnection)),
          ended_(QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                  [this] {
                                      if (clock_.isValid())
                                          durations.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
                                      clock_.invalidate();
                                  },
                                  Qt::DirectConnection))
    {
    }
    ~FrameDurations()
    {
        QObject::disconnect(started_);
        QObject::disconnect(ended_);
    }
    FrameDurations(const FrameDurations&) = delete;
    FrameDurations& operator=(const FrameDurations&) = delete;

    std::vector<double> durations;

private:
    QElapsedTimer clock_;
    QMetaObject::Connection started_;
    QMetaObject::Connection ended_;
};

int photos(const char* folder)
{
    StageDriver driver(QString::fromLocal8Bit(folder));
    QQuickWindow& window = driver.stage().window();
    FrameCounter frames(window);
    command(driver, "settle");
    command(driver, "show rs1 \"Scene 4\" play");
    command(driver, "settle");
    frames.waitForNextFrame(window);
    const auto arrived = [&] {
        const std::vector<const PictureItem*> shown = shownPictures(driver.stage());
        return shown.size() == 2 && driver.stage().workPending() == 0 &&
               std::all_of(shown.begin(), shown.end(),
                           [](const PictureItem* p) { return p->state() != PictureItem::State::Loading; });
    };
    FrameDurations durations(window);
    // The longest the interface thread was busy at a stretch: what a tap meanwhile would wait.
    QElapsedTimer sinceTick;
    double longestStall = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (sinceTick.isValid())
            longestStall = std::max(longestStall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.start();
    });
    ticks.start();
    const auto start = std::chrono::steady_clock::now();
    command(driver, "click BTFT4001");
    if (!runUntil(arrived, 120000)) {
        std::fprintf(stderr, "kiosk_probe: the photos never arrived\n");
        return 1;
    }
    frames.waitForNextFrame(window);
    const double drawnMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::string states;
    for (const PictureItem* picture : shownPictures(driver.stage()))
        states += std::string(states.empty() ? "" : ",") + (picture->state() == PictureItem::State::Shown ? "shown" : "empty");
    ticks.stop();
    std::printf("photos %ld %.2f %zu %.1f %.2f %s\n", statusKb("VmHWM"), percentile(durations.durations, 1),
                durations.durations.size(), drawnMs, longestStall, states.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool first = argc == 2 && std::strcmp(argv[1], "first-frame") == 0;
    if (first)
        roadkiosk::keepMessagesUntilFatal(); // as the program does, before all else
    roadkiosk::limitHeapArenas();
    // The photos on a real X server, and the tour through cage's Xwayland, as a visitor sees them,
    // where the bench gives a display.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool onDisplay = (argc == 3 && std::strcmp(argv[1], "photos") == 0 && platform == "xcb") ||
                           (argc == 2 && std::strcmp(argv[1], "tour") == 0 && platform == "xcb");
    if (!onDisplay)
        prepareOffscreen();
    if (first) // the kiosk's screen, not the offscreen platform's 800 x 600
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ROADKIOSK_KIOSK_SCREEN);
    QGuiApplication application(argc, argv);
    if (first)
        return firstFrame();
    if (argc == 2 && std::strcmp(argv[1], "tour") == 0)
        return tour();
    if (argc == 3 && std::strcmp(argv[1], "photos") == 0)
        return photos(argv[2]);
    std::fprintf(stderr, "usage: kiosk_probe first-frame | tour | photos DIR\n");
    return 2;
}
