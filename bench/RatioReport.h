#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace roadkiosk::bench {

// The console output as usual, and every run's real time kept by function name (without the
// /min_time:... suffixes), for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                nanoseconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero for a benchmark that did not run (filtered out, or failed).
    double nanoseconds(const std::string& name) const
    {
        const auto found = nanoseconds_.find(name);
        return found == nanoseconds_.end() ? 0 : found->second;
    }

    double ratio(const std::string& numerator, const std::string& denominator) const
    {
        const double n = nanoseconds(numerator), d = nanoseconds(denominator);
        return n > 0 && d > 0 ? n / d : 0;
    }

private:
    std::map<std::string, double> nanoseconds_;
};

inline std::string formatTime(double nanoseconds)
{
    char text[32];
    if (nanoseconds <= 0)
        return "-";
    if (nanoseconds >= 1e6)
        std::snprintf(text, sizeof text, "%.2f ms", nanoseconds / 1e6);
    else if (nanoseconds >= 1e3)
        std::snprintf(text, sizeof text, "%.1f us", nanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f ns", nanoseconds);
    return text;
}

inline std::string formatRatio(double ratio)
{
    char text[32];
    if (ratio <= 0)
        return "-";
    std::snprintf(text, sizeof text, ratio >= 10 ? "%.1f" : "%.2f", ratio);
    return text;
}

} // namespace roadkiosk::bench
