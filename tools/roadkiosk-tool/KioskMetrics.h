#pragma once

#include "tools/roadkiosk-tool/ContentRelease.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// Where the metrics come from and go. Root runs them (a timer, and the session's ExecStopPost):
// the kiosk's user writes the session's notes and visit record, so each is opened without
// following a link, read up to a bound, and taken only as written.
struct MetricsSources {
    StoreAddress store;
    std::filesystem::path runState = "/run/roadkiosk";              // the launcher's started and ends
    std::filesystem::path sessionState = "/var/lib/roadkiosk/session"; // the kiosk's visit record
    std::filesystem::path tally = "/var/lib/roadkiosk/metrics";     // root's count of the ends seen
    std::filesystem::path out = "/var/lib/prometheus/node-exporter"; // node-exporter's textfile folder
};

// How a run of the kiosk ended, as the launcher's note begins: KELUAR, exit N, crash ..., watchdog,
// stop, upgrade, failed-start ...; anything else is "other".
inline constexpr std::array<std::string_view, 8> endCauses{"KELUAR", "exit",    "crash",        "watchdog",
                                                           "stop",   "upgrade", "failed-start", "other"};
std::size_t endCauseOf(std::string_view noted);

// One line of the launcher's record: "<time> <seconds> <cause>".
struct EndLine {
    std::int64_t time = 0;
    std::int64_t seconds = 0;
    std::string cause;
    friend bool operator==(const EndLine&, const EndLine&) = default;
};
// The record's lines as written; a line that is not one is passed over.
std::vector<EndLine> parseEnds(std::string_view text);

// Root's running count of ends by cause, kept across boots and across the launcher's trimming of
// its record: the lines after the last one counted are counted.
struct EndTally {
    std::string boot;
    std::optional<EndLine> last;
    std::array<std::uint64_t, endCauses.size()> ended{};
    friend bool operator==(const EndTally&, const EndTally&) = default;
};
std::string endTallyText(const EndTally& tally);
std::optional<EndTally> parseEndTally(std::string_view text);
// Counts into the tally the lines of this boot's record that it has not counted yet; gives how many.
std::size_t countEnds(EndTally& tally, const std::string& boot, const std::vector<EndLine>& lines);

// Writes roadkiosk.prom in the textfile folder (a hidden file renamed over it, so node-exporter
// reads the old file or the new), and says the run that just ended to the journal, with fields,
// when the record has one it has not said. Gives 0, or 1 with the trouble said on `errors`.
int writeKioskMetrics(const MetricsSources& sources, std::ostream& errors);

} // namespace roadkiosk
