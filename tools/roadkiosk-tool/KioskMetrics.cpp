/*
 * Gathers facts about the live content, the installed content package, the kiosk's session, its
 * visitors and the clock into one Prometheus text, then puts that text in place in a single
 * rename. The small parsers turn the session's notes into values and refuse what does not fit
 * their form. writeKioskMetrics takes each source in turn; a source that cannot be read leaves its
 * samples out or at a default, and the rest are still written. The ends of runs need a memory
 * between calls, so they are counted against a saved tally under a lock, and go to the journal
 * last, after the metrics file is in place.
 */
#include "tools/roadkiosk-tool/KioskMetrics.h"

#include "app/VisitRecord.h"
#include "tools/roadkiosk-tool/Descriptor.h"

#include <systemd/sd-journal.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/timex.h>
#include <unistd.h>

namespace roadkiosk {

namespace {

constexpr const char* metricsFile = "roadkiosk.prom";
constexpr const char* metricsNewFile = ".roadkiosk.prom.new"; // not *.prom: node-exporter never reads it
constexpr const char* tallyFile = "ends-counted";
// The tally's first line, which parseEndTally demands. A change of the form that also changes this
// heading makes an old tally unreadable, and counting then begins again from zero.
constexpr std::string_view tallyHeading = "roadkiosk ends counted 1";
// The launcher keeps at most 2000 lines of some 40 bytes; a record larger than this is read from
// its end.
constexpr std::size_t endsReadAtMost = 256 << 10;
// In bytes. A longer cause makes parseEndLine refuse the whole line, which also keeps the tally's
// `last` line far below the 4096 bytes that the tally is read up to.
constexpr std::size_t causeLongest = 120;
// A run of missed ends said to the journal at once, at most.
constexpr std::size_t endsSaidAtMost = 20;

std::optional<std::int64_t> digits(std::string_view text)
{
    // Eighteen digits at most, so the largest value is 999999999999999999, which an int64 holds.
    // With signs, spaces and empty text refused here too, from_chars below cannot fail and its
    // result needs no check.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool printable(std::string_view text)
{
    // Bytes of 0x80 and above pass, so UTF-8 text is accepted. The cast matters where char is
    // signed: such a byte would be negative and count as a control character.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// A regular file of the folder, never through a link, a fifo or a device; at most `largest` bytes,
// from its end when `tail` (the newest lines of a record that grows).
std::optional<std::string> readBounded(int folder, const char* name, std::size_t largest, bool tail)
{
    // openat takes AT_FDCWD, itself a negative number, as the working directory, so a negative
    // folder must not get that far.
    if (folder < 0)
        return std::nullopt;
    // O_NONBLOCK keeps the open from waiting on a fifo that nobody writes to. The type is asked of
    // the open descriptor, not of the name, so the file examined is the file read.
    const Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat seen {};
    if (!file.valid() || ::fstat(file.get(), &seen) != 0 || !S_ISREG(seen.st_mode))
        return std::nullopt;
    const auto size = static_cast<std::size_t>(seen.st_size);
    if (size > largest && !tail)
        return std::nullopt;
    // With a limit of 256 KiB, a record of 300 KiB is read from offset 44 KiB; one that fits is
    // read from 0.
    const off_t from = size > largest ? static_cast<off_t>(size - largest) : 0;
    // The kernel's files say no size.
    std::string text(size == 0 ? largest : std::min(size, largest), '\0');
    readInto(file.get(), text, from);
    // A read from the middle most likely begins inside a line, so everything up to and with the
    // first line break goes. When there is no line break at all, nothing is left.
    if (from > 0) {
        const std::size_t firstWhole = text.find('\n');
        text.erase(0, firstWhole == std::string::npos ? text.size() : firstWhole + 1);
    }
    return text;
}

Descriptor openFolder(const std::filesystem::path& path)
{
    // O_NOFOLLOW refuses a link only as the last part of the path; links in the folders above it
    // are still followed. The callers take the reason for a failure from errno.
    return Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A new file beside the old, flushed, renamed over it.
bool replaceFile(int folder, const char* name, const char* newName, const std::string& text)
{
    ::unlinkat(folder, newName, 0);
    // O_EXCL after the unlink means the file is made here or not at all: something that appears
    // under the name in between makes the open fail and is not written into.
    const Descriptor file(::openat(folder, newName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.valid())
        return false;
    // The umask may have taken bits off the mode given to openat, hence the fchmod, without which
    // another user's process might not read the file. The flush comes before the rename so that a
    // power cut does not leave the name on a file whose bytes never reached the disk.
    if (::fchmod(file.get(), 0644) != 0 || !writeAll(file.get(), text) || ::fsync(file.get()) != 0 ||
        ::renameat(folder, newName, folder, name) != 0) {
        ::unlinkat(folder, newName, 0);
        return false;
    }
    return true;
}

std::string bootId()
{
    // The kernel makes a new boot_id at each start of the machine and keeps it until the next,
    // which is how countEnds tells a fresh record from a grown one.
    const Descriptor proc(::open("/proc/sys/kernel/random", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto text = readBounded(proc.get(), "boot_id", 64, false);
    if (!text)
        return "unknown";
    std::string id = *text;
    // The file ends in a line break, which would split the tally's `boot` line if it stayed.
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return printable(id) && !id.empty() ? id : "unknown";
}

std::string endLineText(const EndLine& line)
{
    // The reverse of parseEndLine; the tally keeps its last line in this form and reads it back
    // with that parser, so the two must change together.
    return std::to_string(line.time) + " " + std::to_string(line.seconds) + " " + line.cause;
}

std::optional<EndLine> parseEndLine(std::string_view line)
{
    // Only the first two spaces divide the line, so a cause keeps its own: "1700000000 42 exit 1"
    // gives time 1700000000, seconds 42 and cause "exit 1".
    const std::size_t first = line.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto time = digits(line.substr(0, first));
    const auto seconds = digits(line.substr(first + 1, second - first - 1));
    const std::string_view cause = line.substr(second + 1);
    if (!time || !seconds || cause.empty() || cause.size() > causeLongest || !printable(cause))
        return std::nullopt;
    return EndLine{*time, *seconds, std::string(cause)};
}

// Prometheus's text format: a label value with its backslashes, quotes and line breaks escaped.
std::string labelValue(std::string_view text)
{
    std::string escaped;
    // The cut to 200 bytes comes before the escaping, so it cannot fall between a backslash and
    // the character it belongs to; the escaped text may be up to 400 bytes long.
    for (const char c : text.substr(0, 200)) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        // A sample is one line of the format, so a raw line break would end it inside the label.
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

// Collects the whole text in memory, so that nothing reaches the folder until every source has
// been read. Call family before the samples of that name, since the format wants HELP and TYPE
// ahead of them.
class MetricsText {
public:
    void family(const char* name, const char* type, const char* help)
    {
        text_ << "# HELP " << name << " " << help << "\n# TYPE " << name << " " << type << "\n";
    }
    // The overloads keep whole numbers out of the double one. A plain int would be ambiguous
    // between the three, which is why callers write std::int64_t{1}.
    void sample(const std::string& name, std::int64_t value) { text_ << name << " " << value << "\n"; }
    void sample(const std::string& name, std::uint64_t value) { text_ << name << " " << value << "\n"; }
    // Prints with the stream's default of six significant digits, enough for an error in seconds
    // but not for a timestamp: 1700000000 would come out as 1.7e+09.
    void sample(const std::string& name, double value) { text_ << name << " " << value << "\n"; }
    std::string str() const { return text_.str(); }

private:
    std::ostringstream text_;
};

std::string label(const char* name, std::string_view value)
{
    // Gives name="value" without the braces, so that a caller can join several with commas.
    return std::string(name) + "=\"" + labelValue(value) + "\"";
}

// "2026-12-25 13:55:00 UTC", as a publish notes it.
std::optional<std::int64_t> publishedAt(const std::string& published)
{
    std::tm parts{};
    // strptime stops where its format ends, so the test for the closing null refuses text with
    // anything after "UTC".
    const char* end = ::strptime(published.c_str(), "%Y-%m-%d %H:%M:%S UTC", &parts);
    if (!end || *end != '\0')
        return std::nullopt;
    // timegm reads the parts as UTC; mktime would read them in the machine's own time zone and
    // shift the result.
    return static_cast<std::int64_t>(::timegm(&parts));
}

// Whether the clock is synchronised, as timedated's NTPSynchronized says it: the kernel's maximum
// error under 16 s (STA_UNSYNC aside, which may be set to keep the kernel from the RTC). Asked of
// the kernel, not of timedated on the bus, which would be started and stopped every minute.
struct ClockState {
    bool synchronised = false;
    double maximumError = 16; // seconds
};

ClockState clockState()
{
    // Its modes are zero, which makes adjtimex only read the clock's state and change nothing.
    struct timex now {};
    // An unsynchronised clock is not a failure: adjtimex then returns a positive state. After a
    // real failure the defaults stand, not synchronised with an error of 16 s.
    if (::adjtimex(&now) < 0)
        return {};
    // maxerror is in microseconds, so 16'000'000 is the 16 s limit and 250000 is given as 0.25.
    return {now.maxerror < 16'000'000, static_cast<double>(now.maxerror) / 1e6};
}

// Whether standard error is the journal's stream, as systemd says: then the tool runs in a unit.
bool inAUnit()
{
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat seen {};
    unsigned long long device = 0, inode = 0;
    // The variable holds "device:inode" of the journal's stream. It is inherited by child
    // processes, so its presence alone proves nothing; it must also match what descriptor 2 is
    // now, which a redirected standard error does not.
    return stream && ::fstat(2, &seen) == 0 && std::sscanf(stream, "%llu:%llu", &device, &inode) == 2 &&
           device == seen.st_dev && inode == seen.st_ino;
}

// The end of a run, with fields, under the session's unit (journalctl -u roadkiosk shows it:
// root's entries may name the unit they are about).
void sayEnded(const EndLine& line)
{
    // One of the fixed words, for searching by field; ROADKIOSK_END_NOTE carries the note whole.
    // The copy into a string gives %s the closing null that a string_view does not promise.
    const std::string cause(endCauses[endCauseOf(line.cause)]);
    sd_journal_send("MESSAGE=roadkiosk: a run of %lld s ended: %s", static_cast<long long>(line.seconds),
                    line.cause.c_str(), "PRIORITY=6", "SYSLOG_IDENTIFIER=roadkiosk", "ROADKIOSK_EVENT=ended",
                    "ROADKIOSK_END_CAUSE=%s", cause.c_str(), "ROADKIOSK_END_NOTE=%s", line.cause.c_str(),
                    "ROADKIOSK_RUN_SECONDS=%lld", static_cast<long long>(line.seconds),
                    "OBJECT_SYSTEMD_UNIT=roadkiosk.service", nullptr);
}

} // namespace

std::size_t endCauseOf(std::string_view noted)
{
    // Only the first word decides: "exit 3" is looked up as "exit" and gives 1. Without a space,
    // find gives npos and the whole text is the word.
    const std::string_view word = noted.substr(0, noted.find(' '));
    // Stops short of the last entry, "other", whose index is the answer for every word not found,
    // the empty one included. Keep "other" last when adding a cause.
    for (std::size_t i = 0; i + 1 < endCauses.size(); ++i)
        if (word == endCauses[i])
            return i;
    return endCauses.size() - 1;
}

std::vector<EndLine> parseEnds(std::string_view text)
{
    std::vector<EndLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // It is left out of this result, and a later read finds it complete.
        if (end == std::string_view::npos)
            break; // a line still being written
        if (auto line = parseEndLine(text.substr(0, end)))
            lines.push_back(std::move(*line));
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string endTallyText(const EndTally& tally)
{
    std::string text(tallyHeading);
    text += "\nboot " + tally.boot + "\n";
    // Absent until a first end has been counted; parseEndTally accepts a tally without it.
    if (tally.last)
        text += "last " + endLineText(*tally.last) + "\n";
    // Every cause gets a line, zeros too, such as "ended crash 0". They are read back by name, so
    // reordering the causes does not mix up the counts.
    for (std::size_t i = 0; i < endCauses.size(); ++i)
        text += "ended " + std::string(endCauses[i]) + " " + std::to_string(tally.ended[i]) + "\n";
    return text;
}

std::optional<EndTally> parseEndTally(std::string_view text)
{
    EndTally tally;
    // Empty text fails the heading test, so back() is not called on it. The closing line break is
    // what makes every find in the loop below succeed.
    if (!text.starts_with(tallyHeading) || text.back() != '\n')
        return std::nullopt;
    std::string_view rest = text.substr(text.find('\n') + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // A `boot` line with control characters matches none of the branches below either, and so
        // refuses the whole tally.
        if (line.starts_with("boot ") && printable(line))
            tally.boot = std::string(line.substr(5));
        else if (line.starts_with("last ")) {
            tally.last = parseEndLine(line.substr(5));
            if (!tally.last)
                return std::nullopt;
        } else if (line.starts_with("ended ")) {
            const std::string_view named = line.substr(6);
            const std::size_t space = named.find(' ');
            const auto count = space == std::string_view::npos ? std::nullopt : digits(named.substr(space + 1));
            const std::size_t cause = endCauseOf(named.substr(0, space));
            // endCauseOf gives "other" for any unknown word, so the name is compared again: "ended
            // other 3" is taken, while an unknown name refuses the tally instead of adding to
            // "other".
            if (!count || endCauses[cause] != named.substr(0, space))
                return std::nullopt;
            tally.ended[cause] = static_cast<std::uint64_t>(*count);
        } else
            return std::nullopt;
    }
    return tally;
}

std::size_t countEnds(EndTally& tally, const std::string& boot, const std::vector<EndLine>& lines)
{
    // Stays 0 for a new boot, for a tally that has counted nothing, and when the last counted line
    // is no longer in the record: all lines are then new.
    std::size_t from = 0;
    if (tally.boot == boot && tally.last) {
        // The last line counted, from the end: the launcher trims its record from the front. Two
        // ends are never alike: the session restarts two seconds after each.
        for (std::size_t i = lines.size(); i-- > 0;)
            if (lines[i] == *tally.last) {
                // With B the last counted and a record of A, B, C, D, counting starts at index 2:
                // C and D are added and 2 is returned.
                from = i + 1;
                break;
            }
    }
    for (std::size_t i = from; i < lines.size(); ++i)
        ++tally.ended[endCauseOf(lines[i].cause)];
    tally.boot = boot;
    // An empty record keeps the line remembered before.
    if (!lines.empty())
        tally.last = lines.back();
    return lines.size() - from;
}

int writeKioskMetrics(const MetricsSources& sources, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool metrics: ";
    // Opened before any end is counted: a run that stops here leaves the tally as it was, and a
    // later run can still count and say those ends.
    const Descriptor out = openFolder(sources.out);
    if (!out.valid()) {
        errors << said << "cannot open " << sources.out.string() << " (node-exporter's textfile folder): "
               << std::strerror(errno) << "\n";
        return 1;
    }
    MetricsText text;
    text.family("roadkiosk_version_info", "gauge", "The roadkiosk program installed.");
    // The value of an info sample is a constant 1; what it tells is in its labels.
    text.sample("roadkiosk_version_info{" + label("version", ROADKIOSK_VERSION) + "}", std::int64_t{1});

    // The live content.
    std::string trouble;
    const auto release = liveRelease(sources.store, trouble);
    text.family("roadkiosk_content_store_readable", "gauge",
                "1 when the content store could be read and a release is live, else 0.");
    text.sample("roadkiosk_content_store_readable", std::int64_t{release ? 1 : 0});
    // Without a live release these families are left out, not set to zero; the readable gauge
    // above says why they are missing.
    if (release) {
        text.family("roadkiosk_content_release_info", "gauge",
                    "The live content release, who published it and from what.");
        text.sample("roadkiosk_content_release_info{" + label("release", release->name) + "," +
                        label("published_by", release->by) + "," + label("source", release->from) + "," +
                        label("forced", release->forced ? "yes" : "no") + "}",
                    std::int64_t{1});
        // A date in another form drops this family alone.
        if (const auto at = publishedAt(release->published)) {
            text.family("roadkiosk_content_release_published_timestamp_seconds", "gauge",
                        "When the live content release was published, by the kiosk's clock.");
            text.sample("roadkiosk_content_release_published_timestamp_seconds", *at);
        }
        text.family("roadkiosk_content_release_findings", "gauge",
                    "The live release's check summary: its findings by severity.");
        // The first pair is spelled out because the list's element type is deduced from it; the
        // two after it only fill that type.
        for (const auto& [severity, count] : {std::pair<const char*, std::size_t>{"error", release->errors},
                                              {"warning", release->warnings},
                                              {"info", release->infos}})
            text.sample("roadkiosk_content_release_findings{" + label("severity", severity) + "}",
                        static_cast<std::uint64_t>(count));
        text.family("roadkiosk_content_releases_kept", "gauge", "Releases kept in the store, the live one with them.");
        text.sample("roadkiosk_content_releases_kept", static_cast<std::uint64_t>(release->releasesKept));
    }
    const auto package = contentPackageState(); // the machine's, whichever store is read
    text.family("roadkiosk_content_package_failed", "gauge",
                "1 when the last content package failed to publish (dpkg left it unconfigured), else 0.");
    // Gives 0 as well when no state of the package could be had; the info family below is then
    // absent.
    text.sample("roadkiosk_content_package_failed", std::int64_t{package && package->failed() ? 1 : 0});
    if (package) {
        text.family("roadkiosk_content_package_info", "gauge", "The content package installed, and its state.");
        text.sample("roadkiosk_content_package_info{" + label("version", package->version) + "," +
                        label("state", package->stateName()) + "}",
                    std::int64_t{1});
    }

    // The session: its last start, and how its runs ended.
    const Descriptor run = openFolder(sources.runState);
    // The note is a single number, with or without a line break at its end. A file of more than 64
    // bytes is refused whole, not cut.
    if (const auto started = readBounded(run.get(), "started", 64, false)) {
        std::string_view line(*started);
        if (!line.empty() && line.back() == '\n')
            line.remove_suffix(1);
        if (const auto when = digits(line)) {
            text.family("roadkiosk_kiosk_last_start_timestamp_seconds", "gauge", "When the kiosk session last started.");
            text.sample("roadkiosk_kiosk_last_start_timestamp_seconds", *when);
        }
    }
    // A record that cannot be read counts as one without ends, and is not an error.
    const std::vector<EndLine> ends = parseEnds(readBounded(run.get(), "ends", endsReadAtMost, true).value_or(""));
    // Trouble with the tally is remembered here and the metrics are still written; only a failure
    // at the output folder returns at once.
    int status = 0;
    EndTally tally;
    std::vector<EndLine> toSay;
    // The folder being there already is the usual case. Its parent must exist, as mkdir makes one
    // level only.
    if (::mkdir(sources.tally.c_str(), 0755) != 0 && errno != EEXIST) {
        errors << said << "cannot make " << sources.tally.string() << ": " << std::strerror(errno) << "\n";
        status = 1;
    }
    const Descriptor tallyFolder = openFolder(sources.tally);
    // The lock is on the folder and not on the tally file, because replaceFile puts a new file
    // under that name and a lock on the old one would guard nothing. It waits while another run
    // holds it.
    if (tallyFolder.valid() && ::flock(tallyFolder.get(), LOCK_EX) == 0) {
        // A missing or refused tally starts again from zero, which Prometheus treats as a counter
        // reset.
        tally = parseEndTally(readBounded(tallyFolder.get(), tallyFile, 4096, false).value_or("")).value_or(EndTally{});
        // Kept for comparison, so that a run with nothing new does not write and flush the same
        // tally again.
        const EndTally before = tally;
        // Said once, by whichever run counted them.
        const std::size_t fresh = std::min(countEnds(tally, bootId(), ends), endsSaidAtMost);
        // The new lines are the last ones of `ends`, so the newest are taken: after 25 missed
        // ends, all 25 are counted and the last 20 are said.
        toSay.assign(ends.end() - static_cast<std::ptrdiff_t>(fresh), ends.end());
        if (!(tally == before) && !replaceFile(tallyFolder.get(), tallyFile, ".ends-counted.new", endTallyText(tally))) {
            errors << said << "cannot write " << (sources.tally / tallyFile).string() << ": " << std::strerror(errno)
                   << "\n";
            status = 1;
        }
    } else {
        errors << said << "cannot use " << sources.tally.string() << ": " << std::strerror(errno) << "\n";
        status = 1;
    }
    text.family("roadkiosk_kiosk_ends_total", "counter",
                "Runs of the kiosk that ended, by how: KELUAR, exit, crash, watchdog, stop, upgrade, failed-start, "
                "other. Each but a stop is followed by a start.");
    // Causes that have not occurred are written as 0, so that each series exists before its first
    // end and the step from 0 to 1 can be seen.
    for (std::size_t i = 0; i < endCauses.size(); ++i)
        text.sample("roadkiosk_kiosk_ends_total{" + label("cause", endCauses[i]) + "}", tally.ended[i]);

    // The visitors: counts only.
    const Descriptor session = openFolder(sources.sessionState);
    const auto visits = session.valid() ? readVisitRecord(session.get()) : std::nullopt;
    text.family("roadkiosk_visit_record_readable", "gauge", "1 when the kiosk's visit record could be read, else 0.");
    text.sample("roadkiosk_visit_record_readable", std::int64_t{visits ? 1 : 0});
    // An unreadable record still gives samples, with the values of an empty VisitRecord; the
    // readable gauge above is what tells the two cases apart.
    const VisitRecord record = visits.value_or(VisitRecord{});
    text.family("roadkiosk_screen_last_touch_timestamp_seconds", "gauge",
                "When a visitor last touched the screen; 0 for never.");
    text.sample("roadkiosk_screen_last_touch_timestamp_seconds", record.lastTouch);
    text.family("roadkiosk_screen_visits_total", "counter",
                "Screens a visitor opened, by family, counted across the kiosk's restarts.");
    // The visits are matched to screenFamilies by index, so both must keep the same order.
    for (std::size_t i = 0; i < screenFamilies.size(); ++i)
        text.sample("roadkiosk_screen_visits_total{" + label("family", screenFamilies[i].second) + "}",
                    record.visits[i]);

    // The clock that every time above is read by.
    const ClockState clock = clockState();
    text.family("roadkiosk_clock_synchronised", "gauge",
                "1 when the clock is synchronised, as timedated's NTPSynchronized says it (timedatectl), else 0.");
    text.sample("roadkiosk_clock_synchronised", std::int64_t{clock.synchronised ? 1 : 0});
    text.family("roadkiosk_clock_maximum_error_seconds", "gauge", "The kernel's estimate of the clock's maximum error.");
    text.sample("roadkiosk_clock_maximum_error_seconds", clock.maximumError);

    // When the tool stops running, the old file stays and its other values look current; the age
    // of this timestamp is what shows it.
    text.family("roadkiosk_metrics_written_timestamp_seconds", "gauge", "When this file was written.");
    text.sample("roadkiosk_metrics_written_timestamp_seconds", static_cast<std::int64_t>(std::time(nullptr)));

    if (!replaceFile(out.get(), metricsFile, metricsNewFile, text.str())) {
        errors << said << "cannot write " << (sources.out / metricsFile).string() << ": " << std::strerror(errno)
               << "\n";
        return 1;
    }
    // A run by hand, whose standard error is not the journal's stream, writes the metrics without
    // sending entries.
    if (inAUnit())
        for (const EndLine& line : toSay)
            sayEnded(line);
    return status;
}

} // namespace roadkiosk
