// Many screen visits on the real stage, offscreen, watching resident memory: every visit builds
// its screen afresh and reads its files and pictures again, so nothing may pile up.
//
//   bench_soak                 20 000 visits, a sample every 200
//   bench_soak --visits 300    a short run, for valgrind --tool=memcheck
//   bench_soak --trim          before each sample, collect the QML garbage and give freed heap back
//                              to the system: tells garbage and allocator slack from real growth

#include "stage/HeapArenas.h"
#include "ScreenTour.h"
#include "StageWaits.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

// The first wired control of the shown screen that removes its pictures and then navigates, if
// the screen has pictures on the layer.
QString controlRemovingPictures(const ScreenNavigator& navigator)
{
    if (navigator.pictures().empty())
        return {};
    for (const WiredControl& control : navigator.wiredControls())
        if (control.act.kind == Act::Kind::RemovePicturesThenNavigate)
            return QString::fromStdString(control.controlId);
    return {};
}

// Screen contents not deleted yet: the shown one and those still waiting for deletion.
long long contentsAlive(QtStage& stage)
{
    const QQuickItem* shown = stage.shownContent();
    return shown && shown->parent() ? shown->parent()->children().size() : 0;
}

} // namespace

int main(int argc, char** argv)
{
    roadkiosk::limitHeapArenas(); // as the program does
    long visits = 20000;
    long every = 200;
    bool trim = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trim") == 0)
            trim = true;
        else if (std::strcmp(argv[i], "--visits") == 0 && i + 1 < argc)
            visits = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--every") == 0 && i + 1 < argc)
            every = std::atol(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_soak [--visits N] [--every K] [--trim]\n");
            return 2;
        }
    }
    if (visits < 1 || every < 1) {
        std::fprintf(stderr, "bench_soak: --visits and --every take positive counts\n");
        return 2;
    }

    prepareOffscreen();
    // Draw as soon as something changed, rather than on the platform's idle timer: every screen is
    // drawn, and the soak does not wait 5 ms a visit for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication application(argc, argv);
    StageDriver driver(ROADKIOSK_SAMPLE_CONTENT);
    FrameCounter frames(driver.stage().window());
    command(driver, "settle");
    const std::vector<TourStop> tour = screenTour(driver.navigator().catalogue());

    std::printf("bench_soak: %ld visits cycling through the %zu screens with a setup (lists, data sheets, photo "
                "screens, maps, surveys, bridge sheets and photos, information screens), resident memory every %ld\n",
                visits, tour.size(), every);
    std::fflush(stdout);

    QElapsedTimer clock;
    clock.start();
    // KB, after visit `every`, 2 * `every`, ...: resident, and its anonymous part (heap, the
    // script engine's pages, pictures) as against pages of files (code, fonts) mapped in.
    std::vector<long> samples, anonymous, files;
    long misplaced = 0, leftByControl = 0;
    std::size_t next = 0;
    std::map<std::string, std::pair<double, long>> byScene; // ms and visits, by the scene shown
    for (long visit = 1; visit <= visits; ++visit) {
        const long framesBefore = frames.frames();
        QElapsedTimer visitClock;
        visitClock.start();
        // Navigation leaves pictures on their layer; a visitor leaves a screen with pictures by one
        // of its controls that removes them first, so the soak does too.
        const QString leave = controlRemovingPictures(driver.navigator());
        if (!leave.isEmpty()) {
            command(driver, "click " + leave);
            command(driver, "settle");
            ++leftByControl;
        } else {
            const TourStop& stop = tour[next++ % tour.size()];
            command(driver, stop.show);
            command(driver, "settle");
            misplaced += driver.navigator().position() != stop.position ? 1 : 0;
        }
        // Every screen drawn at least once; most are drawn while they settle already.
        if (frames.frames() == framesBefore)
            frames.waitForNextFrame(driver.stage().window());
        returnToEventLoop();
        auto& scene = byScene[driver.navigator().currentPosition().scene];
        scene.first += static_cast<double>(visitClock.nsecsElapsed()) / 1e6;
        ++scene.second;
        if (visit % every == 0) {
            if (trim) {
                if (QQmlEngine* engine = qmlEngine(driver.stage().shownContent()))
                    engine->collectGarbage();
                returnToEventLoop();
                malloc_trim(0);
            }
            samples.push_back(residentKb());
            anonymous.push_back(statusKb("RssAnon"));
            files.push_back(statusKb("RssFile"));
            if (samples.size() % 10 == 0) {
                std::printf("  after %6ld visits: %7ld KB resident; %lld contents alive, %zu pictures on the layer\n",
                            visit, samples.back(), contentsAlive(driver.stage()), shownPictures(driver.stage()).size());
                std::fflush(stdout);
            }
        }
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;

    std::printf("\n%ld visits in %.1f s (%.2f ms a visit), %ld frames drawn; %ld visits left a photo or map "
                "screen by its own control\n",
                visits, seconds, seconds * 1000 / static_cast<double>(visits), frames.frames(), leftByControl);
    std::printf("ms a visit, by the scene it comes to rest on:");
    for (const auto& [scene, time] : byScene)
        std::printf(" %s %.1f (%ld);", scene.c_str(), time.first / static_cast<double>(time.second), time.second);
    std::printf("\n");
    if (misplaced > 0)
        std::printf("bench_soak: %ld visits did not come to rest on their screen\n", misplaced);
    if (samples.size() < 2) {
        std::printf("too few visits for a growth figure (need at least %ld)\n", 2 * every);
        return 0;
    }
    long high = samples.front();
    for (long kb : samples)
        high = std::max(high, kb);
    const long last = every * static_cast<long>(samples.size());
    const std::size_t half = samples.size() / 2;
    std::printf("resident after %ld visits: %ld KB; after %ld: %ld KB; highest sample %ld KB; peak (VmHWM) %ld KB\n",
                every, samples.front(), last, samples.back(), high, statusKb("VmHWM"));
    std::printf("growth after the first %ld visits: %ld KB (target: under 1024 KB)\n", every,
                samples.back() - samples.front());
    std::printf("  of which anonymous memory: %ld KB, pages of files: %ld KB\n", anonymous.back() - anonymous.front(),
                files.back() - files.front());
    std::printf("growth over the second half (visits %ld to %ld): %ld KB\n", every * static_cast<long>(half), last,
                samples.back() - samples[half - 1]);
    return 0;
}
