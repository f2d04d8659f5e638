// What a visitor waits for, on the real stage offscreen: a tap on a control of the screen a
// visitor comes from until the next screen is drawn (with its fields filled, where it reads a
// file), against the tap to the main menu as the yardstick of a screen with plain content; the
// start of a new process until its first frame; and the peak resident memory of a process that
// has shown every screen with a setup.
//
//   bench_click [--runs N] [--starts N]

#include "StageWaits.h"

#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace roadkiosk;
using namespace roadkiosk::bench;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct ClickCase {
    const char* what;
    QString from;                 // the show command of the screen a visitor taps on
    QString control;
    QString label;                // where the tap leads
    std::optional<QString> field; // a field the next screen's file fills, where it reads one
};

struct Times {
    std::vector<double> filled; // empty for a screen that reads no file
    std::vector<double> drawn;
};

Times clickRuns(StageDriver& driver, FrameCounter& frames, const ClickCase& c, int runs)
{
    Times times;
    // On the heap: GCC 12 takes the stage's pointer to a local for a dangling one, though the
    // destructor hands the stage back its navigator.
    const auto timed = std::make_unique<TimedEvents>(driver.stage(), driver.navigator());
    TimedEvents& events = *timed;
    for (int run = 0; run < runs; ++run) {
        command(driver, c.from); // each run enters the next screen afresh
        command(driver, "settle");
        frames.waitForNextFrame(driver.stage().window()); // at rest, as before a visitor's tap
        const long readsBefore = events.filesRead;
        const auto visitBefore = driver.navigator().visit();
        // A frame counts once the tap has led on and, where the screen reads a file, its fields are filled.
        const auto complete = [&] {
            return driver.navigator().visit() != visitBefore && (!c.field || events.filesRead > readsBefore);
        };

        std::optional<Clock::time_point> drawnAt;
        const auto start = Clock::now();
        {
            const FrameWatch watch(driver.stage().window(), [&] {
                if (!drawnAt && complete())
                    drawnAt = Clock::now();
            });
            command(driver, "click " + c.control);
            runUntil([&] {
                if (complete() && !drawnAt)
                    driver.stage().window().update();
                return drawnAt.has_value();
            });
        }
        const bool filled = events.filesRead > readsBefore;

        const QJsonObject state = driver.state();
        const QString text = c.field ? state["fields"].toObject()[*c.field].toString() : QString();
        if (!drawnAt || state["label"].toString() != c.label || (c.field && (!filled || text.isEmpty() || text == "-"))) {
            std::fprintf(stderr, "bench_click: %s led to %s, %s shows \"%s\" (filled: %s, drawn: %s)\n",
                         qPrintable(c.control), qPrintable(state["label"].toString()),
                         c.field ? qPrintable(*c.field) : "no field", qPrintable(text), filled ? "yes" : "no",
                         drawnAt ? "yes" : "no");
            std::exit(1);
        }
        if (c.field)
            times.filled.push_back(std::chrono::duration<double, std::milli>(events.lastFileRead - start).count());
        times.drawn.push_back(std::chrono::duration<double, std::milli>(*drawnAt - start).count());
    }
    return times;
}

// From QProcess::start to the first line on the child's standard output, and that line.
std::pair<double, QByteArray> timeToLine(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {0, {}};
    while (!process.canReadLine() && process.waitForReadyRead(30000)) {
    }
    const double ms = msSince(start);
    const QByteArray line = process.readLine().trimmed();
    process.waitForFinished(30000);
    return {ms, line};
}

double timeToExit(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return 0;
    return msSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 200, starts = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--starts") == 0 && i + 1 < argc)
            starts = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_click [--runs N] [--starts N]\n");
            return 2;
        }
    }
    if (runs < 1 || starts < 1) {
        std::fprintf(stderr, "bench_click: --runs and --starts take positive counts\n");
        return 2;
    }
    prepareOffscreen();
    QGuiApplication application(argc, argv);

    std::printf("bench_click: real stage, offscreen (software renderer)\n\n");
    std::printf("  %-60s %10s %10s %10s %8s\n", "tap to the next screen", "median", "p90", "max", "x menu");
    {
        StageDriver driver(ROADKIOSK_SAMPLE_CONTENT);
        FrameCounter frames(driver.stage().window());
        command(driver, "settle");
        // The first is the yardstick of the others' frames.
        const ClickCase cases[] = {
            {"main menu: BTH9A on anime to menu", "show anime \"Scene 9\" stop", "BTH9A", "menu", std::nullopt},
            {"website: BT5 on menu to situs1", "show menu \"Scene 2\" stop", "BT5", "situs1", std::nullopt},
            {"road conditions: BT3 on menu to datakondisi", "show menu \"Scene 2\" stop", "BT3", "datakondisi",
             std::nullopt},
            {"data sheet: BTR1 on ruaslintim to rs1", "show ruaslintim \"Scene 3\" stop", "BTR1", "rs1", "T4R001"},
            {"bridge sheet: BTB001006 on b001 to jb001006", "show b001 \"Scene 10\" play", "BTB001006", "jb001006",
             "NJ001006"},
        };
        double menu = 0;
        for (const ClickCase& c : cases) {
            const Times times = clickRuns(driver, frames, c, runs);
            if (!times.filled.empty())
                std::printf("  %-60s %7.2f ms %7.2f ms %7.2f ms\n", (std::string(c.what) + ", fields filled").c_str(),
                            median(times.filled), percentile(times.filled, 0.9), percentile(times.filled, 1));
            const double drawn = median(times.drawn);
            if (menu == 0)
                menu = drawn;
            std::printf("  %-60s %7.2f ms %7.2f ms %7.2f ms %8.2f\n", (std::string(c.what) + ", frame drawn").c_str(),
                        drawn, percentile(times.drawn, 0.9), percentile(times.drawn, 1), drawn / menu);
            std::fflush(stdout);
        }
    }

    std::printf("\n  %-60s %10s %10s %10s\n", "start-up (new process, files in the page cache)", "median", "first", "max");
    std::vector<double> frame, drive;
    QByteArray frameLine;
    for (int i = 0; i < starts; ++i) {
        const auto [ms, line] = timeToLine(ROADKIOSK_PROBE, {"first-frame"});
        if (ms <= 0 || !line.startsWith("frame ")) {
            std::fprintf(stderr, "bench_click: the probe drew no frame\n");
            return 1;
        }
        frame.push_back(ms);
        frameLine = line;
        drive.push_back(timeToExit(ROADKIOSK_TOOL, {"drive", ROADKIOSK_SAMPLE_CONTENT}, "state\n"));
    }
    const QList<QByteArray> parts = frameLine.split(' ');
    std::printf("  %-60s %7.1f ms %7.1f ms %7.1f ms\n", "to the first frame (kiosk_probe first-frame)", median(frame),
                frame.front(), percentile(frame, 1));
    std::printf("  %-60s %7.1f ms %7.1f ms %7.1f ms\n", "roadkiosk-tool drive, one state command, to its exit",
                median(drive), drive.front(), percentile(drive, 1));
    std::printf("  first frame shows position %s; peak resident by then %s KB\n", parts.value(1).constData(),
                parts.value(2).constData());

    const auto [tourMs, tourLine] = timeToLine(ROADKIOSK_PROBE, {"tour"});
    const QList<QByteArray> tour = tourLine.split(' ');
    if (tour.size() != 4 || tour[0] != "tour") {
        std::fprintf(stderr, "bench_click: the tour did not finish\n");
        return 1;
    }
    std::printf("\n  peak resident memory (VmHWM) over a tour of all %s screens with a setup: %s KB (%.1f MB), "
                "%.1f s, %s screens off their position\n",
                tour[1].constData(), tour[2].constData(), tour[2].toDouble() / 1024, tourMs / 1000, tour[3].constData());
    return 0;
}
