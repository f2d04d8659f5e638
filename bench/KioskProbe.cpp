// Started afresh by bench_click, so that start-up and peak memory are those of a new process.
//
//   kiosk_probe first-frame   starts as the kiosk does (offscreen) and prints "frame <position>
//                             <VmHWM KB>" at the first frame drawn, then quits
//   kiosk_probe tour          enters every screen with a setup once, on the driver, draws it,
//                             and prints "tour <screens> <VmHWM KB> <misplaced>"

#include "stage/HeapArenas.h"
#include "ScreenTour.h"
#include "StageWaits.h"

#include "app/Timeline.h"
#include "nav/ScreenNavigator.h"
#include "stage/QtStage.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

int firstFrame()
{
    // As the program's main(), with the window offscreen instead of full screen.
    QtStage stage({QString(ROADKIOSK_SAMPLE_CONTENT), true, false});
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE_ADDRESS);
    ScreenNavigator navigator(catalogue, stage);
    stage.setEvents(&navigator);
    bool drawn = false;
    QObject::connect(&stage.window(), &QQuickWindow::frameSwapped, &stage.window(), [&navigator, &drawn] {
        if (drawn)
            return;
        drawn = true;
        std::printf("frame %zu %ld\n", navigator.position(), statusKb("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::DirectConnection);
    stage.window().resize(1080, 1920);
    stage.window().show();
    navigator.start();
    return QGuiApplication::exec();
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
    roadkiosk::limitHeapArenas(); // as the program does
    prepareOffscreen();
    QGuiApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "first-frame") == 0)
        return firstFrame();
    if (argc == 2 && std::strcmp(argv[1], "tour") == 0)
        return tour();
    std::fprintf(stderr, "usage: kiosk_probe first-frame | tour\n");
    return 2;
}
