// The content check on large data files, as a content package's postinst runs it on a kiosk PC:
// peak resident memory and time of `roadkiosk-tool check`, each run its own process, on the
// sample content and on copies whose corridor file LINTIMJAMBI.xml is grown to 16 and 64 MB,
// against the kiosk's own work on the same file (read and parse with a data sheet's 16 bindings,
// as its reading thread does it), also in a process of its own.
//
//   bench_check                     the table
//   bench_check --kiosk-parse FILE  (the child that does the kiosk's work once)
//   bench_check --write CASE FILE   (the child that writes a case's file)
//   bench_check --data-check DIR    (the child that times the check's reading of the folder alone)
//
// The parent stays small and writes nothing large itself: a child's peak, as wait4 gives it,
// includes the parent's, whose memory it shares until it starts its program.
//
// Goal: the check's peak at most 4 x the largest file plus the check's peak on the sample, its time
// linear in the file (the 64 MB time about 4 x the 16 MB time).

#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "screens/Timeline.h"
#include "screens/sections/SectionScreens.h"
#include "stage/RegularFileReading.h"
#include "tools/roadkiosk-tool/ContentCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string corridorFile = "FXML/LINTIMJAMBI.xml";

// A data sheet's bindings: section 001's, record index 0 of LINTIMJAMBI.xml.
std::vector<roadkiosk::FieldBinding> sectionBindings()
{
    using namespace roadkiosk;
    const auto rows = sectionInfoRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const SectionInfoRow& r) { return r.code == "001"; });
    if (row == rows.end())
        std::abort();
    return bindingsFor(sectionInfoFields(), row->code.text(), "inforuas", row->recordIndex);
}

int kioskParse(const char* file)
{
    const std::vector<roadkiosk::FieldBinding> bindings = sectionBindings();
    const auto start = Clock::now();
    const std::optional<std::string> text = roadkiosk::readRegularFile(file, roadkiosk::xmlByteLimit);
    const roadkiosk::RecordValues values = roadkiosk::readBoundValues(text.value_or(""), bindings);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%.3f %d\n", ms, values.parse.parsed() ? 1 : 0);
    return 0;
}

// The check's reading of the content folder alone, in this process, without laying the screens
// out (a fixed cost): the part that grows with the file. The best of three.
double dataCheckMilliseconds(const fs::path& content)
{
    const roadkiosk::ScreenCatalogue catalogue = roadkiosk::buildTimeline(ROADKIOSK_WEBSITE_ADDRESS);
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        const roadkiosk::CheckReport report = roadkiosk::checkContent(content, catalogue);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (report.findings.size() == static_cast<std::size_t>(-1))
            std::abort();
    }
    return best;
}

int dataCheck(const char* content)
{
    std::printf("%.3f\n", dataCheckMilliseconds(content));
    return 0;
}

struct Run {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// One child process, its standard output to `out` (or nowhere): wall time and peak resident set.
Run runChild(const std::vector<std::string>& arguments, const std::string& out)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.empty() ? "/dev/null" : out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    Run run;
    run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// The best of a few runs: the machine is shared.
template <typename Once>
Run bestOf(int runs, Once once)
{
    Run best{1e300, 1e300};
    for (int i = 0; i < runs; ++i) {
        const Run run = once();
        best.milliseconds = std::min(best.milliseconds, run.milliseconds);
        best.peakMegabytes = std::min(best.peakMegabytes, run.peakMegabytes);
    }
    return best;
}

std::string grown(const std::string& sample, const std::string& record, std::size_t bytes)
{
    const std::size_t rootEnd = sample.rfind("</dataruasjalan>");
    const std::size_t firstRecord = sample.find("\t<inforuas>");
    std::string text = sample.substr(0, firstRecord);
    text.reserve(bytes + sample.size());
    while (text.size() + record.size() + 20 < bytes)
        text += record;
    return text + sample.substr(rootEnd);
}

const char* const caseNames[] = {
    "the sample (23 KB)",       "16 MB of <inforuas/>",   "64 MB of <inforuas/>",
    "16 MB of whole records",   "64 MB of whole records", "300 000 attributes on the root (3.5 MB)",
};

std::string caseText(int number, const std::string& sample)
{
    const std::size_t firstRecord = sample.find("\t<inforuas>");
    const std::size_t secondRecord = sample.find("\t<inforuas>", firstRecord + 1);
    const std::string fullRecord = sample.substr(firstRecord, secondRecord - firstRecord);
    switch (number) {
    case 1: return grown(sample, "<inforuas/>\n", 16'000'000);
    case 2: return grown(sample, "<inforuas/>\n", 64'000'000);
    case 3: return grown(sample, fullRecord, 16'000'000);
    case 4: return grown(sample, fullRecord, 64'000'000);
    case 5: {
        std::string attributes = "<?xml version=\"1.0\"?>\n<dataruasjalan";
        for (int i = 0; i < 300'000; ++i)
            attributes += " a" + std::to_string(i) + "=\"\"";
        return attributes + ">\n" + sample.substr(firstRecord);
    }
    default: return sample;
    }
}

int writeCase(int number, const char* file)
{
    std::ifstream in(fs::path(ROADKIOSK_SAMPLE_CONTENT) / corridorFile, std::ios::binary);
    const std::string sample{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(file, std::ios::binary | std::ios::trunc) << caseText(number, sample);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--kiosk-parse") == 0)
        return kioskParse(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--data-check") == 0)
        return dataCheck(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0)
        return writeCase(std::atoi(argv[2]), argv[3]);

    const std::string self = fs::canonical("/proc/self/exe").string();
    std::random_device random;
    const fs::path work = fs::temp_directory_path() / ("roadkiosk-bench-check-" + std::to_string(random()));
    fs::create_directories(work);
    const fs::path content = work / "content";
    fs::copy(ROADKIOSK_SAMPLE_CONTENT, content, fs::copy_options::recursive);
    const fs::path file = content / corridorFile;
    const std::string tool = ROADKIOSK_TOOL;
    std::printf("%-40s %7s %9s %9s %9s %9s %9s %9s %12s\n", "LINTIMJAMBI.xml", "MB", "check ms", "check MB",
                "kiosk ms", "kiosk MB", "data ms", "ms ratio", "MB goal");
    std::printf("(check: the whole verb, screens laid out and all; data: its reading of the folder alone, in one "
                "process; ms ratio: data ms less the sample's, against the kiosk's parse)\n");
    double baseline = 0, sampleMs = 0;
    std::vector<std::pair<std::string, double>> perMegabyte;
    for (int number = 0; number < static_cast<int>(std::size(caseNames)); ++number) {
        runChild({self, "--write", std::to_string(number), file.string()}, {});
        const double megabytes = static_cast<double>(fs::file_size(file)) / 1e6;
        const Run check = bestOf(3, [&] { return runChild({tool, "check", content.string()}, {}); });
        const fs::path timed = work / "kiosk.out";
        double kioskMs = 1e300;
        const Run kiosk = bestOf(3, [&] {
            const Run run = runChild({self, "--kiosk-parse", file.string()}, timed.string());
            std::ifstream in(timed);
            double ms = 0;
            in >> ms;
            kioskMs = std::min(kioskMs, ms);
            return run;
        });
        if (number == 0)
            baseline = check.peakMegabytes;
        // What the file adds to the check's reading, against what it costs the kiosk.
        const fs::path dataOut = work / "data.out";
        runChild({self, "--data-check", content.string()}, dataOut.string());
        double dataMs = 0;
        std::ifstream(dataOut) >> dataMs;
        if (number == 0)
            sampleMs = dataMs;
        const double added = std::max(0.0, dataMs - sampleMs);
        const double goal = 4 * static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0) + baseline;
        std::printf("%-40s %7.2f %9.0f %9.1f %9.1f %9.1f %9.1f %9.2f %7.1f %s\n", caseNames[number], megabytes,
                    check.milliseconds, check.peakMegabytes, kioskMs, kiosk.peakMegabytes, dataMs,
                    number > 0 && kioskMs > 0 ? added / kioskMs : 0, goal,
                    check.peakMegabytes <= goal ? "met" : "MISSED");
        perMegabyte.emplace_back(caseNames[number], dataMs);
    }
    // Linear: the 64 MB check's reading against the 16 MB one of the same kind, less the sample's.
    for (std::size_t i = 1; i + 1 < perMegabyte.size(); i += 2)
        std::printf("data ms 64 MB / 16 MB, the sample's taken off both (%s): %.2f (4 is linear)\n",
                    perMegabyte[i].first.c_str() + 6,
                    (perMegabyte[i + 1].second - sampleMs) / std::max(1.0, perMegabyte[i].second - sampleMs));
    fs::remove_all(work);
    return 0;
}
