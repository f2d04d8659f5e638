// The visit of a screen on the real stage offscreen: from entering it to its first frame drawn,
// with the menu as the yardstick of a screen with plain content.
//
//   bench_visit [--runs N]

#include "StageWaits.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

using Clock = std::chrono::steady_clock;

struct VisitCase {
    const char* what;
    QString show;  // the show command that enters the screen
    QString label; // where it rests
};

// Each run leaves for another screen, then times from just before the show command to the first
// frame the watch reports. The result holds one time in milliseconds per run, in run order.
std::vector<double> visitRuns(StageDriver& driver, FrameCounter& frames, const VisitCase& c, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        command(driver, "show anime \"Scene 9\" stop"); // leave the screen, so each run enters it afresh
        command(driver, "settle");
        frames.waitForNextFrame(driver.stage().window());

        std::optional<Clock::time_point> drawnAt;
        const auto start = Clock::now();
        {
            // Only the first frame sets the time; later ones leave it alone. The watch refers to
            // drawnAt, so the block ends it before the result is judged.
            const FrameWatch watch(driver.stage().window(), [&] {
                if (!drawnAt)
                    drawnAt = Clock::now();
            });
            command(driver, c.show);
            // Asks for a redraw, so the wait below has a frame to end on even if the command
            // schedules none.
            driver.stage().window().update();
            runUntil([&] { return drawnAt.has_value(); });
        }
        const QJsonObject state = driver.state();
        // A time counts only if a frame came and the stage rests on the expected label. One bad
        // run ends the whole program, before its case prints a row.
        if (!drawnAt || state["label"].toString() != c.label) {
            std::fprintf(stderr, "bench_visit: %s rests on %s (drawn: %s)\n", qPrintable(c.show),
                         qPrintable(state["label"].toString()), drawnAt ? "yes" : "no");
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(*drawnAt - start).count());
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 200;
    for (int i = 1; i < argc; ++i) {
        // A trailing --runs without a number falls through to the usage text. A word such as "abc"
        // becomes 0 through atoi and is refused below.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_visit [--runs N]\n");
            return 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "bench_visit: --runs takes a positive count\n");
        return 2;
    }
    // Comes before the application object, because Qt picks its platform plugin while constructing
    // that.
    prepareOffscreen();
    QGuiApplication application(argc, argv);

    std::printf("bench_visit: real stage, offscreen (software renderer)\n\n");
    std::printf("  %-50s %10s %10s %10s %8s\n", "entering a screen to its first frame", "median", "p90", "max",
                "x menu");
    StageDriver driver(ROADKIOSK_SAMPLE_CONTENT);
    FrameCounter frames(driver.stage().window());
    command(driver, "settle");
    // The menu must stay first, since its median is the divisor for each row.
    const VisitCase cases[] = {
        {"main menu", "show menu \"Scene 2\" stop", "menu"},
        {"website (address, button, QR code)", "show situs1 \"Scene 14\" stop", "situs1"},
        {"road-condition summary", "show datakondisi \"Scene 15\" stop", "datakondisi"},
    };
    double menu = 0;
    for (const VisitCase& c : cases) {
        const std::vector<double> times = visitRuns(driver, frames, c, runs);
        const double middle = median(times);
        // Zero means no yardstick yet. With a menu median of 8 ms, the menu's own row shows 1.00
        // and a 12 ms screen shows 1.50.
        if (menu == 0)
            menu = middle;
        std::printf("  %-50s %7.2f ms %7.2f ms %7.2f ms %7.2f\n", c.what, middle, percentile(times, 0.9),
                    percentile(times, 1), middle / menu);
        std::fflush(stdout);
    }
    return 0;
}
