// A bridge file 100 times the sample's (its records first, then 99 copies of them), on the real
// stage offscreen: the tap on BTB001006 until the bridge sheet is drawn with its fields filled,
// split into where the time goes, against the sample's file as 1.00, in one run. The sheet is
// taken as it is bound (its record near the start of the file) and once more with every binding
// moved to the same record in the file's last copy (the same values, found at the end).
//
//   bench_bridge_file [--runs N]

#include "StageWaits.h"

#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"

#include <QGuiApplication>
#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace roadkiosk;
using namespace roadkiosk::bench;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

const std::string bridgePath = "FXML/DATAJEMBATAN.xml";
// Used both to grow the file and to move the bindings, so the two must share it: 99 copies after
// the original make 100 sets of records, and adding 99 sets to an index lands in the last one.
constexpr int copies = 99;

// Binary mode keeps line endings as they are, so what is counted and copied here are the file's
// own bytes.
std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample's records, then 99 copies of them, as bench/tap-bench.sh grows it.
std::string grown(const std::string& text)
{
    // From the first opening tag to the end of the last closing tag, so every copy is a run of
    // whole records. The text must hold at least one such record.
    const std::size_t first = text.find("<inforuas>");
    const std::size_t last = text.rfind("</inforuas>") + std::strlen("</inforuas>");
    const std::string records = text.substr(first, last - first);
    std::string out = text.substr(0, last);
    out.reserve(text.size() * (copies + 1));
    for (int i = 0; i < copies; ++i)
        out += "\n\t" + records;
    // What followed the last record, the root's closing tag among it, goes back once at the very
    // end, so the copies stay inside the root.
    return out + text.substr(last);
}

// Elements written <name>text</name> with some text: the values one copy adds to the record rule's
// count of that element. Counted on the bytes, apart from the reader.
std::size_t valuesOf(const std::string& text, const std::string& element)
{
    // With both angle brackets, so a longer name that merely begins with this one does not match.
    const std::string open = "<" + element + ">";
    std::size_t count = 0;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t from = at + open.size();
        const std::size_t end = text.find('<', from);
        // An element with only blanks is not counted: in "<A> </A>" the text starts at 3, and both
        // the next "<" and the first non-blank are at 4, so 4 < 4 fails. In "<A>x</A>" the first
        // non-blank is at 3, before the "<" at 4, and it counts.
        if (text.find_first_not_of(" \t\r\n", from) < end)
            ++count;
    }
    return count;
}

// One entry per run in each list. Within a run the first five follow one another without a gap and
// add up to the total; their medians, taken separately, need not.
struct Phases {
    std::vector<double> untilParse, parse, handOver, bind, draw, total;
};

// Between the stage and the navigator: when the values arrived and when they were bound.
class PhaseEvents final : public StageEvents {
public:
    // Takes the navigator's place as the stage's receiver and passes every event on; the
    // destructor puts the navigator back. Stage and navigator must therefore both outlive this
    // object.
    PhaseEvents(QtStage& stage, StageEvents& navigator) : stage_(stage), navigator_(navigator) { stage_.setEvents(this); }
    ~PhaseEvents() override { stage_.setEvents(&navigator_); }
    PhaseEvents(const PhaseEvents&) = delete;
    PhaseEvents& operator=(const PhaseEvents&) = delete;

    void tick() override { navigator_.tick(); }
    void controlClicked(std::string_view controlId) override { navigator_.controlClicked(controlId); }
    void fileRead(RequestId request, const RecordValues& values) override
    {
        arrived = Clock::now();
        navigator_.fileRead(request, values);
        // Taken when the navigator's handler returns, so the bind phase is the work done inside
        // that call. The count goes up only afterwards: whoever sees it raised finds both times
        // set.
        bound = Clock::now();
        ++filesRead;
    }
    void pictureArrived(RequestId slot, bool decoded) override { navigator_.pictureArrived(slot, decoded); }
    void zoomStep(std::string_view target, double x, double y) override { navigator_.zoomStep(target, x, y); }
    void panStep(std::string_view target, double x, double y) override { navigator_.panStep(target, x, y); }
    void idle() override { navigator_.idle(); }

    long filesRead = 0;
    Clock::time_point arrived, bound;

private:
    QtStage& stage_;
    StageEvents& navigator_;
};

// Must stay where it is once prepared, since the stage's reading function keeps a reference to it.
struct Case {
    const char* what;
    fs::path folder;
    bool atTheEnd = false; // bindings moved to the last copy's record
    std::unique_ptr<StageDriver> driver;
    std::unique_ptr<FrameCounter> frames;
    std::unique_ptr<PhaseEvents> events;
    // Atomic, so the reading function may run on another thread than the one that works out the
    // phases.
    std::atomic<long> parseStart{0}, parseEnd{0}; // steady clock ticks
    Phases phases;
    QString shown;
};

long ticks(Clock::time_point at) { return static_cast<long>(at.time_since_epoch().count()); }
Clock::time_point fromTicks(long t) { return Clock::time_point(Clock::duration(t)); }

void prepare(Case& c, const std::string& sample)
{
    c.driver = std::make_unique<StageDriver>(QString::fromStdString(c.folder.string()));
    c.frames = std::make_unique<FrameCounter>(c.driver->stage().window());
    c.events = std::make_unique<PhaseEvents>(c.driver->stage(), c.driver->navigator());
    // Stands in for the stage's own reading so that the parse can be timed from inside. The
    // sample's text is captured by value and lives as long as the function does.
    c.driver->stage().setDataFileReading([&c, sample](std::string_view text, std::span<const FieldBinding> bindings) {
        c.parseStart = ticks(Clock::now());
        std::vector<FieldBinding> moved(bindings.begin(), bindings.end());
        // An index counts only the filled values of its own element, so each binding moves by its
        // own element's count. With 5 such values in the sample, index 2 becomes 2 + 99 * 5 = 497,
        // the third value of the last copy.
        if (c.atTheEnd)
            for (FieldBinding& binding : moved)
                binding.recordIndex += copies * valuesOf(sample, binding.element);
        RecordValues values = readBoundValues(text, moved);
        c.parseEnd = ticks(Clock::now());
        return values;
    });
    command(*c.driver, "settle");
}

void oneRun(Case& c)
{
    StageDriver& driver = *c.driver;
    command(driver, "show b001 \"Scene 10\" play");
    command(driver, "settle");
    // A frame still due from entering b001 is let through first, so that it does not fall into the
    // measured time.
    c.frames->waitForNextFrame(driver.stage().window());
    const long readsBefore = c.events->filesRead;
    const auto visitBefore = driver.navigator().visit();
    // Both counters run on across runs, so they are compared with their values before the tap. A
    // new visit alone is not enough: the sheet can be up before its values have arrived.
    const auto complete = [&] { return driver.navigator().visit() != visitBefore && c.events->filesRead > readsBefore; };
    std::optional<Clock::time_point> drawnAt;
    const auto start = Clock::now();
    {
        // Keeps the first frame that comes after the values are bound; earlier frames of the sheet
        // are passed over. The block ends the watch before the state is read.
        const FrameWatch watch(driver.stage().window(), [&] {
            if (!drawnAt && complete())
                drawnAt = Clock::now();
        });
        command(driver, "click BTB001006");
        runUntil([&] {
            // Asks for a frame itself, so the wait does not depend on the bound values causing a
            // redraw.
            if (complete() && !drawnAt)
                driver.stage().window().update();
            return drawnAt.has_value();
        });
    }
    const QJsonObject state = driver.state();
    const QString name = state["fields"].toObject()["NJ001006"].toString();
    // Checked before any time is recorded, and before drawnAt is dereferenced below. An empty name
    // or "-" counts as a field that was not filled.
    if (!drawnAt || state["label"].toString() != "jb001006" || name.isEmpty() || name == "-") {
        std::fprintf(stderr, "bench_bridge_file: %s: the sheet shows \"%s\" on %s\n", c.what, qPrintable(name),
                     qPrintable(state["label"].toString()));
        std::exit(1);
    }
    c.shown = name;
    const Clock::time_point parseStart = fromTicks(c.parseStart), parseEnd = fromTicks(c.parseEnd);
    // Covers the tap, the change of screen and the reading of the file's bytes, up to the call of
    // the reading function.
    c.phases.untilParse.push_back(msBetween(start, parseStart));
    c.phases.parse.push_back(msBetween(parseStart, parseEnd));
    c.phases.handOver.push_back(msBetween(parseEnd, c.events->arrived));
    c.phases.bind.push_back(msBetween(c.events->arrived, c.events->bound));
    c.phases.draw.push_back(msBetween(c.events->bound, *drawnAt));
    c.phases.total.push_back(msBetween(start, *drawnAt));
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 40;
    for (int i = 1; i < argc; ++i) {
        // atoi gives 0 for a word that is no number, so "--runs x" and "--runs 0" both end in the
        // usage line.
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0)
            runs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_bridge_file [--runs N]\n");
            return 2;
        }
    }
    // Comes before the application object, because Qt chooses its platform plugin while that is
    // constructed.
    prepareOffscreen();
    QGuiApplication application(argc, argv);

    const fs::path base = fs::temp_directory_path() / ("roadkiosk-bench-bridge-file-" + std::to_string(getpid()));
    const fs::path sampleFolder = base / "sample", grownFolder = base / "grown";
    fs::create_directories(base);
    fs::copy(ROADKIOSK_SAMPLE_CONTENT, sampleFolder, fs::copy_options::recursive);
    fs::copy(ROADKIOSK_SAMPLE_CONTENT, grownFolder, fs::copy_options::recursive);
    const std::string sample = readWhole(sampleFolder / bridgePath);
    // The temporary stream closes at the end of this statement, so the grown file is written out
    // before any stage opens it.
    std::ofstream(grownFolder / bridgePath, std::ios::binary | std::ios::trunc) << grown(sample);

    Case cases[3];
    cases[0].what = "sample file (310 KB), record as bound";
    cases[0].folder = sampleFolder;
    cases[1].what = "100 x file (31 MB), record as bound";
    cases[1].folder = grownFolder;
    cases[2].what = "100 x file (31 MB), the same record in the last copy";
    cases[2].folder = grownFolder;
    cases[2].atTheEnd = true;
    for (Case& c : cases)
        prepare(c, sample);

    // Run by run, each case in turn, so that a change in the machine's load falls on all alike.
    for (int run = 0; run < runs; ++run)
        for (Case& c : cases)
            oneRun(c);
    // Equal names show that the moved bindings did reach the same record in the last copy;
    // otherwise the third case would time a different lookup.
    for (const Case& c : cases)
        if (c.shown != cases[0].shown) {
            std::fprintf(stderr, "bench_bridge_file: %s shows \"%s\", the sample \"%s\"\n", c.what, qPrintable(c.shown),
                         qPrintable(cases[0].shown));
            return 1;
        }

    std::printf("bench_bridge_file: BTB001006 on b001 to the bridge sheet jb001006, real stage offscreen, %d runs each, "
                "medians in ms\n\n", runs);
    std::printf("  %-54s %9s %8s %9s %7s %9s %8s %8s\n", "", "tap+read", "parse", "hand-over", "bind", "draw", "total",
                "x sample");
    // The first case's own median is the divisor, so its row reads 1.00.
    const double sampleTotal = median(cases[0].phases.total);
    for (const Case& c : cases) {
        const Phases& p = c.phases;
        std::printf("  %-54s %9.2f %8.2f %9.2f %7.2f %9.2f %8.2f %8.2f\n", c.what, median(p.untilParse), median(p.parse),
                    median(p.handOver), median(p.bind), median(p.draw), median(p.total),
                    median(p.total) / sampleTotal);
    }
    std::printf("\n  p90 of the total: %.2f, %.2f, %.2f ms\n", percentile(cases[0].phases.total, 0.9),
                percentile(cases[1].phases.total, 0.9), percentile(cases[2].phases.total, 0.9));
    // The events go first: their destructor still calls the stage and hands it the navigator, and
    // the driver gives access to both.
    for (Case& c : cases) {
        c.events.reset();
        c.frames.reset();
        c.driver.reset();
    }
    // With an error code the removal does not throw, so leftover files do not spoil a finished
    // run.
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return 0;
}
