#pragma once

// What the content check's tests share: the timeline, ways to pick findings out of a report,
// ways to change a copy of the sample content, test pictures and a run of the tool itself.

#include "screens/Timeline.h"
#include "tests/support/ContentFolder.h"
#include "tools/roadkiosk-tool/ContentCheck.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace roadkiosk::testing {

using Kind = CheckEffect::Kind;
using Targets = std::set<std::pair<std::string, std::string>>; // screen, field or picture

inline const ScreenCatalogue& timeline()
{
    static const ScreenCatalogue catalogue = buildTimeline("https://www.example.org/");
    return catalogue;
}

inline CheckReport check(const ContentFolder& folder) { return checkContent(folder.path(), timeline()); }

inline std::vector<const CheckFinding*> findingsOn(const CheckReport& report, const std::string& file)
{
    std::vector<const CheckFinding*> found;
    for (const CheckFinding& finding : report.findings)
        if (finding.file == file)
            found.push_back(&finding);
    return found;
}

inline std::string listed(const CheckReport& report)
{
    std::ostringstream out;
    printCheckText(report, out);
    return out.str();
}

// The one finding on `file` with this severity; fails the test when there is not exactly one.
inline const CheckFinding& theFinding(const CheckReport& report, const std::string& file, Severity severity)
{
    static const CheckFinding none;
    std::vector<const CheckFinding*> found;
    for (const CheckFinding* finding : findingsOn(report, file))
        if (finding->severity == severity)
            found.push_back(finding);
    EXPECT_EQ(found.size(), 1u) << listed(report);
    return found.size() == 1 ? *found.front() : none;
}

inline Targets targetsOf(const CheckFinding& finding, Kind kind)
{
    Targets targets;
    for (const CheckEffect& effect : finding.effects)
        if (effect.kind == kind)
            targets.insert({effect.screen, effect.target});
    return targets;
}

inline std::set<std::string> screensOf(const CheckFinding& finding, Kind kind)
{
    std::set<std::string> screens;
    for (const CheckEffect& effect : finding.effects)
        if (effect.kind == kind)
            screens.insert(effect.screen);
    return screens;
}

// The texts of every <element> in a file, in file order.
inline std::vector<std::string> valuesOf(const std::string& text, const std::string& element)
{
    std::vector<std::string> values;
    const std::regex pattern("<" + element + ">([^<]*)</" + element + ">");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
        values.push_back((*match)[1]);
    return values;
}

// Replaces the n-th (from 0) "<element>...</element>" of a text.
inline std::string replaceElement(const std::string& text, const std::string& element, std::size_t n, const std::string& by)
{
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    std::size_t at = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        at = text.find(open, i == 0 ? 0 : at + 1);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no " << open << " number " << n;
            return text;
        }
    }
    const std::size_t end = text.find(close, at) + close.size();
    return text.substr(0, at) + by + text.substr(end);
}

// The line (from 1) of the n-th "<element>" of a text.
inline std::size_t lineOfElement(const std::string& text, const std::string& element, std::size_t n)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i <= n; ++i)
        at = text.find("<" + element + ">", i == 0 ? 0 : at + 1);
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

inline std::string withoutLeadingZeros(const std::string& code) { return code.substr(code.find_first_not_of('0')); }

inline const std::string lintimjambi = "FXML/LINTIMJAMBI.xml";
inline const std::string lintengjambi = "FXML/LINTENGJAMBI.xml";
inline const std::string survey = "FXML/SURVEYLINTIMJAMBI.xml";
inline const std::string bridges = "FXML/DATAJEMBATAN.xml";

// The sections of "FXML/LINTENGJAMBI.xml", in record order.
inline const std::vector<std::string> lintengjambiSections = {"011",   "012", "013",   "01311", "01411", "01511", "015",
                                                       "016",   "017", "018",   "019",   "01911", "01912", "02011",
                                                       "02012", "020", "03012", "03011", "03111"};

// Every screen that reads "FXML/LINTIMJAMBI.xml": info, photo, map and survey of 001 to 003.
inline const std::set<std::string> lintimjambiScreens = {"rs1", "rs2", "rs3", "ft1", "ft2", "ft3",
                                                  "pt1", "pt2", "pt3", "sv1", "sv2", "sv3"};

// ---------------------------------------------------------------------------------------------
// Pictures.

inline std::string jpeg(int width, int height)
{
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 128);
    tjhandle encoder = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(encoder, grey.data(), width, 0, height, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 80, 0);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<const char*>(out), size);
    tjFree(out);
    tjDestroy(encoder);
    return bytes;
}

// The JPEG with an EXIF segment that gives its orientation, right after the start marker.
inline std::string withOrientation(const std::string& jpeg, char orientation)
{
    const std::string tiff = std::string("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18) + orientation +
                             std::string(7, '\0');
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    const auto length = static_cast<char>(payload.size() + 2);
    return jpeg.substr(0, 2) + std::string("\xFF\xE1\0", 3) + length + payload + jpeg.substr(2);
}

inline std::string testPicture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ROADKIOSK_TEST_PICTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A real JPEG whose frame header claims another size.
inline std::string claimingSize(std::string bytes, int width, int height)
{
    const std::size_t frame = bytes.find("\xFF\xC0");
    if (frame == std::string::npos) {
        ADD_FAILURE() << "no baseline frame header";
        return bytes;
    }
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

// One error, one warning and the bridge information.
inline void spoilALittle(const ContentFolder& folder)
{
    folder.remove("PETA/P002A.JPG");
    folder.write(lintimjambi, replaceElement(folder.read(lintimjambi), "panjang", 0, "<panjang>90.150</panjang>"));
}

// ---------------------------------------------------------------------------------------------
// The tool itself.

struct ToolRun {
    int status = -1;
    std::string out;
};

// `as` goes before the tool (e.g. a command that drops privileges); with `errors`, standard error
// is read too.
inline ToolRun runTool(const std::string& arguments, bool errors = false, const std::string& as = {})
{
    ToolRun run;
    FILE* pipe = ::popen((as + " '" + ROADKIOSK_TOOL + "' " + arguments + (errors ? " 2>&1" : " 2>/dev/null")).c_str(),
                         "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Appended rather than `"'" + path + "'"`, on which GCC 12 warns of an overlapping copy that is not there.
inline std::string inQuotes(const std::filesystem::path& path)
{
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

} // namespace roadkiosk::testing
