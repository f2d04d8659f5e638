// Started afresh by bench_click, so that start-up and peak memory are those of a new process.
//
//   kiosk_probe first-frame   starts as the kiosk does, through the program's own start, on an
//                             offscreen screen of the kiosk's size, and prints "frame <position>
//                             <VmHWM KB>" at the first frame drawn, then quits
//   kiosk_probe tour          enters every screen with a setup once, on the driver, draws it,
//                             and prints "tour <screens> <VmHWM KB> <misplaced>"

#include "stage/FaultReport.h"
#include "stage/HeapArenas.h"
#include "stage/KioskStart.h"
#include "ScreenTour.h"
#include "StageWaits.h"

#include <QGuiApplication>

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

} // namespace

int main(int argc, char** argv)
{
    const bool first = argc == 2 && std::strcmp(argv[1], "first-frame") == 0;
    if (first)
        roadkiosk::keepMessagesUntilFatal(); // as the program does, before all else
    roadkiosk::limitHeapArenas();
    prepareOffscreen();
    if (first) // the kiosk's screen, not the offscreen platform's 800 x 600
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ROADKIOSK_KIOSK_SCREEN);
    QGuiApplication application(argc, argv);
    if (first)
        return firstFrame();
    if (argc == 2 && std::strcmp(argv[1], "tour") == 0)
        return tour();
    std::fprintf(stderr, "usage: kiosk_probe first-frame | tour\n");
    return 2;
}
