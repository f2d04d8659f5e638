#include "tools/roadkiosk-tool/ContentCheck.h"

#include "app/Timeline.h"
#include "tests/support/ContentFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace roadkiosk::testing {
namespace {

using Kind = CheckEffect::Kind;
using Targets = std::set<std::pair<std::string, std::string>>; // screen, field or picture

const ScreenCatalogue& timeline()
{
    static const ScreenCatalogue catalogue = buildTimeline("https://www.example.org/");
    return catalogue;
}

CheckReport check(const ContentFolder& folder) { return checkContent(folder.path(), timeline()); }

std::vector<const CheckFinding*> findingsOn(const CheckReport& report, const std::string& file)
{
    std::vector<const CheckFinding*> found;
    for (const CheckFinding& finding : report.findings)
        if (finding.file == file)
            found.push_back(&finding);
    return found;
}

std::string listed(const CheckReport& report)
{
    std::ostringstream out;
    printCheckText(report, out);
    return out.str();
}

// The one finding on `file` with this severity; fails the test when there is not exactly one.
const CheckFinding& theFinding(const CheckReport& report, const std::string& file, Severity severity)
{
    static const CheckFinding none;
    std::vector<const CheckFinding*> found;
    for (const CheckFinding* finding : findingsOn(report, file))
        if (finding->severity == severity)
            found.push_back(finding);
    EXPECT_EQ(found.size(), 1u) << listed(report);
    return found.size() == 1 ? *found.front() : none;
}

Targets targetsOf(const CheckFinding& finding, Kind kind)
{
    Targets targets;
    for (const CheckEffect& effect : finding.effects)
        if (effect.kind == kind)
            targets.insert({effect.screen, effect.target});
    return targets;
}

std::set<std::string> screensOf(const CheckFinding& finding, Kind kind)
{
    std::set<std::string> screens;
    for (const CheckEffect& effect : finding.effects)
        if (effect.kind == kind)
            screens.insert(effect.screen);
    return screens;
}

// The texts of every <element> in a file, in file order.
std::vector<std::string> valuesOf(const std::string& text, const std::string& element)
{
    std::vector<std::string> values;
    const std::regex pattern("<" + element + ">([^<]*)</" + element + ">");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
        values.push_back((*match)[1]);
    return values;
}

// Replaces the n-th (from 0) "<element>...</element>" of a text.
std::string replaceElement(const std::string& text, const std::string& element, std::size_t n, const std::string& by)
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
std::size_t lineOfElement(const std::string& text, const std::string& element, std::size_t n)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i <= n; ++i)
        at = text.find("<" + element + ">", i == 0 ? 0 : at + 1);
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string withoutLeadingZeros(const std::string& code) { return code.substr(code.find_first_not_of('0')); }

const std::string lintimjambi = "FXML/LINTIMJAMBI.xml";
const std::string lintengjambi = "FXML/LINTENGJAMBI.xml";
const std::string survey = "FXML/SURVEYLINTIMJAMBI.xml";
const std::string bridges = "FXML/DATAJEMBATAN.xml";

// The sections of "FXML/LINTENGJAMBI.xml", in record order.
const std::vector<std::string> lintengjambiSections = {"011",   "012", "013",   "01311", "01411", "01511", "015",
                                                       "016",   "017", "018",   "019",   "01911", "01912", "02011",
                                                       "02012", "020", "03012", "03011", "03111"};

// Every screen that reads "FXML/LINTIMJAMBI.xml": info, photo, map and survey of 001 to 003.
const std::set<std::string> lintimjambiScreens = {"rs1", "rs2", "rs3", "ft1", "ft2", "ft3",
                                                  "pt1", "pt2", "pt3", "sv1", "sv2", "sv3"};

// ---------------------------------------------------------------------------------------------

TEST(ContentCheck, FindsEveryLoadAndPictureSlotOfTheTimeline)
{
    const ScreenReading reading = discoverScreenReading(timeline());
    EXPECT_EQ(reading.loads.size(), 112u);
    EXPECT_EQ(reading.pictures.size(), 41u);

    std::set<std::string> files;
    for (const ScreenLoad& load : reading.loads)
        files.insert(load.load.filePath);
    EXPECT_EQ(files.size(), 11u);

    const auto rs1511 = std::find_if(reading.loads.begin(), reading.loads.end(),
                                     [](const ScreenLoad& l) { return l.screen == "rs1511"; });
    ASSERT_NE(rs1511, reading.loads.end());
    EXPECT_EQ(rs1511->load.filePath, lintengjambi);
    const auto kota = std::find_if(rs1511->load.bindings.begin(), rs1511->load.bindings.end(),
                                   [](const FieldBinding& b) { return b.element == "kota"; });
    ASSERT_NE(kota, rs1511->load.bindings.end());
    EXPECT_EQ(kota->fieldId, "T4KK01511");
    EXPECT_EQ(kota->recordIndex, 5u);
}

TEST(ContentCheck, TheSampleContentGivesNothingButInformation)
{
    const ContentFolder folder;
    const CheckReport report = check(folder);

    EXPECT_EQ(report.count(Severity::Error), 0u) << listed(report);
    EXPECT_EQ(report.count(Severity::Warning), 0u) << listed(report);
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_EQ(report.dataFiles, 11u);
    EXPECT_EQ(report.pictures, 41u);

    // The bridge records beyond the four shown ones.
    const CheckFinding& beyond = theFinding(report, bridges, Severity::Info);
    EXPECT_EQ(beyond.recordIndex, 4u);
    EXPECT_NE(beyond.message.find("419 <inforuas> records from record index 4 on are read but shown on no screen"),
              std::string::npos)
        << beyond.message;
}

// ---------------------------------------------------------------------------------------------
// Data files that give no document.

struct UnreadableCase {
    std::string name;
    std::function<void(const ContentFolder&)> spoil;
    std::string says;
    std::size_t line = 0;
    std::size_t column = 0;
};

TEST(ContentCheck, ADataFileThatGivesNoDocumentLeavesEveryScreenOfItWithItsPlacedTexts)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::vector<UnreadableCase> cases = {
        {"missing", [](const ContentFolder& f) { f.remove(lintimjambi); }, "is missing"},
        {"named in another case",
         [](const ContentFolder& f) { std::filesystem::rename(f / lintimjambi, f / "FXML/LinTimJambi.xml"); },
         "there is FXML/LinTimJambi.xml"},
        {"a folder",
         [](const ContentFolder& f) {
             f.remove(lintimjambi);
             std::filesystem::create_directory(f / lintimjambi);
         },
         "is a folder"},
        {"a named pipe",
         [](const ContentFolder& f) {
             f.remove(lintimjambi);
             ASSERT_EQ(::mkfifo((f / lintimjambi).c_str(), 0600), 0);
         },
         "is not a regular file"},
        {"empty", [](const ContentFolder& f) { f.write(lintimjambi, " \n"); }, "is empty"},
        {"a closing tag that does not match",
         [&](const ContentFolder& f) {
             f.write(lintimjambi,
                     declaration + "<data>\n\t<inforuas>\n\t\t<nolink>001.</nolink>\n\t</inforusa>\n</data>\n");
         },
         "not well-formed", 5, 13}, // the end of the tag that does not match
        {"truncated",
         [](const ContentFolder& f) {
             const std::string text = f.read(lintimjambi);
             f.write(lintimjambi, text.substr(0, text.size() / 2));
         },
         "not well-formed"},
        {"two root elements", [&](const ContentFolder& f) { f.write(lintimjambi, declaration + "<data/>\n<more/>\n"); },
         "extra content at the end of the document", 3, 1},
        {"binary", [](const ContentFolder& f) { f.write(lintimjambi, std::string("\xff\xd8\x00\x01<\x00>\x89", 8)); },
         "not well-formed"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        c.spoil(folder);
        const CheckReport report = check(folder);

        const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_EQ(screensOf(finding, Kind::PlacedText), lintimjambiScreens);
        EXPECT_EQ(targetsOf(finding, Kind::PlacedText).count({"rs1", "T4KK001"}), 1u);
        EXPECT_EQ(targetsOf(finding, Kind::PlacedText).count({"ft3", "T11R003"}), 1u);
        if (c.line) {
            EXPECT_EQ(finding.line, c.line);
            EXPECT_EQ(finding.column, c.column);
        }
        EXPECT_EQ(findingsOn(report, lintimjambi).size(), 1u) << listed(report);
        EXPECT_EQ(report.exitStatus(), 1);
    }
}

// ---------------------------------------------------------------------------------------------
// The record rule.

TEST(ContentCheck, ARecordIndexBeyondTheRecordsNamesEveryFieldThatFindsNoValue)
{
    const ContentFolder folder;
    const std::string text = folder.read(lintimjambi);
    const std::size_t lastRecord = text.rfind("\t<inforuas>");
    folder.write(lintimjambi, text.substr(0, lastRecord) + "</dataruasjalan>\n");
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_EQ(finding.recordIndex, 2u);
    EXPECT_NE(finding.message.find("2 <inforuas> records"), std::string::npos) << finding.message;
    EXPECT_EQ(screensOf(finding, Kind::NoValue), (std::set<std::string>{"rs3", "ft3", "pt3", "sv3"}));
    const Targets noValue = targetsOf(finding, Kind::NoValue);
    EXPECT_EQ(noValue.size(), 16u + 8u + 6u + 2u);
    for (const auto& target : Targets{{"rs3", "T4KK003"}, {"ft3", "T11S003B"}, {"pt3", "T12G003A"}, {"sv3", "T13R003"}})
        EXPECT_EQ(noValue.count(target), 1u) << target.first << " " << target.second;
}

// What each record index of an element shows after a change, against what its own record holds.
Targets expectedWrong(const std::vector<std::optional<std::string>>& shown,
                      const std::vector<std::optional<std::string>>& own,
                      const std::function<std::vector<std::pair<std::string, std::string>>(std::size_t)>& fieldsAt,
                      Kind kind)
{
    Targets wrong;
    for (std::size_t index = 0; index < own.size(); ++index)
        if (!own[index] || shown[index] != own[index]) {
            if ((shown[index] ? Kind::OtherRecord : Kind::NoValue) == kind)
                for (const auto& target : fieldsAt(index))
                    wrong.insert(target);
        }
    return wrong;
}

TEST(ContentCheck, ABlankKotaNamesEveryInfoScreenWhoseFieldWillShowAnotherRecord)
{
    const std::vector<std::string> kota = valuesOf(sampleFile(lintengjambi), "kota");
    ASSERT_EQ(kota.size(), lintengjambiSections.size());
    const auto infoField = [](std::size_t index) {
        const std::string& code = lintengjambiSections[index];
        return std::vector<std::pair<std::string, std::string>>{{"rs" + withoutLeadingZeros(code), "T4KK" + code}};
    };

    for (const std::size_t blank : {std::size_t{0}, std::size_t{5}, std::size_t{17}, std::size_t{18}}) {
        SCOPED_TRACE("kota of record index " + std::to_string(blank));
        const ContentFolder folder;
        folder.write(lintengjambi, replaceElement(folder.read(lintengjambi), "kota", blank, "<kota></kota>"));
        const CheckReport report = check(folder);

        // The record rule by hand: every value from the blank one on moves one place forward.
        std::vector<std::optional<std::string>> own(kota.begin(), kota.end()), shown;
        own[blank].reset();
        for (std::size_t i = 0; i < kota.size(); ++i)
            if (i != blank)
                shown.emplace_back(kota[i]);
        shown.emplace_back(std::nullopt);

        const CheckFinding& finding = theFinding(report, lintengjambi, Severity::Error);
        EXPECT_EQ(finding.recordIndex, blank);
        EXPECT_EQ(finding.element, "kota");
        EXPECT_EQ(finding.line, lineOfElement(sampleFile(lintengjambi), "kota", blank));
        EXPECT_NE(finding.message.find("kota is empty"), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::OtherRecord), expectedWrong(shown, own, infoField, Kind::OtherRecord));
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), expectedWrong(shown, own, infoField, Kind::NoValue));
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), (Targets{{"rs3111", "T4KK03111"}}));
        // Every info screen from the blank record on reads another record's kota; where the two
        // records hold the same text, the finding says so.
        Targets fromBlankOn, named = targetsOf(finding, Kind::OtherRecord);
        for (std::size_t index = blank; index < kota.size(); ++index)
            fromBlankOn.insert(infoField(index).front());
        for (Kind kind : {Kind::SameText, Kind::NoValue})
            for (const auto& target : targetsOf(finding, kind))
                EXPECT_TRUE(named.insert(target).second) << target.first << " named twice";
        EXPECT_EQ(named, fromBlankOn);
        for (const CheckEffect& effect : finding.effects)
            EXPECT_NE(finding.message.find(effect.screen + " (" + effect.target + ")"), std::string::npos)
                << finding.message;
    }
}

struct ShiftCase {
    std::string name;
    std::string by; // what replaces <namaruas>...</namaruas> of record index 0
    std::string says;
    std::vector<std::optional<std::string>> values; // the values of namaruas after the change, by the rule
};

TEST(ContentCheck, AnEmptyMissingOrSplitElementNamesTheScreensItShiftsOnEveryFamily)
{
    const std::vector<std::string> names = valuesOf(sampleFile(lintimjambi), "namaruas");
    ASSERT_EQ(names.size(), 3u);
    const std::vector<ShiftCase> cases = {
        {"empty", "<namaruas></namaruas>", "namaruas is empty", {names[1], names[2]}},
        {"closed at once", "<namaruas/>", "namaruas is empty", {names[1], names[2]}},
        {"blank", "<namaruas> \t </namaruas>", "namaruas is empty", {names[1], names[2]}},
        {"left out", "", "namaruas is missing", {names[1], names[2]}},
        {"in another case", "<NamaRuas>X</NamaRuas>", "there is <NamaRuas>", {names[1], names[2]}},
        {"split by an element", "<namaruas>A<br/>B</namaruas>", "split into 2 values by an element", {"A", "B", names[1], names[2]}},
        {"split by a comment", "<namaruas>A<!-- note -->B</namaruas>", "split into 2 values by a comment",
         {"A", "B", names[1], names[2]}},
        {"twice", "<namaruas>A</namaruas><namaruas>B</namaruas>", "appears 2 times", {"A", "B", names[1], names[2]}},
    };
    // namaruas is shown by the info, photo, map and survey screens of every section of the file.
    const auto fieldsAt = [](std::size_t index) {
        const std::string code = "00" + std::to_string(index + 1), id = std::to_string(index + 1);
        return std::vector<std::pair<std::string, std::string>>{{"rs" + id, "T4R" + code},
                                                                {"ft" + id, "T11R" + code},
                                                                {"pt" + id, "T12R" + code},
                                                                {"sv" + id, "T13R" + code}};
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        folder.write(lintimjambi, replaceElement(folder.read(lintimjambi), "namaruas", 0, c.by));
        const CheckReport report = check(folder);

        std::vector<std::optional<std::string>> shown = c.values;
        shown.resize(names.size());
        std::vector<std::optional<std::string>> own(names.begin(), names.end());
        own[0] = c.values.size() > names.size() ? std::optional<std::string>("A") : std::nullopt;

        const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
        EXPECT_EQ(finding.recordIndex, 0u);
        EXPECT_EQ(finding.element, "namaruas");
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::OtherRecord), expectedWrong(shown, own, fieldsAt, Kind::OtherRecord));
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), expectedWrong(shown, own, fieldsAt, Kind::NoValue));
        EXPECT_FALSE(finding.effects.empty());
    }
}

TEST(ContentCheck, AnElementNoRecordHasIsOneFindingNotOnePerRecord)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    text = std::regex_replace(text, std::regex("<(/?)mst>"), "<$1MST>");
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("no <inforuas> record has element mst (there is <MST>"), std::string::npos)
        << finding.message;
    EXPECT_EQ(targetsOf(finding, Kind::NoValue), (Targets{{"rs1", "T4M001"}, {"rs2", "T4M002"}, {"rs3", "T4M003"}}));
}

TEST(ContentCheck, RecordsInADefaultNamespaceAreNamedAsTheCause)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    text.replace(text.find("xmlns:xsi="), 0, "xmlns=\"urn:roads\" ");
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("xmlns=\"urn:roads\""), std::string::npos) << finding.message;
    EXPECT_EQ(screensOf(finding, Kind::NoValue), lintimjambiScreens);
}

TEST(ContentCheck, AnElementAmongTheRecordsThatIsNoRecordIsAWarning)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    const std::size_t second = text.find("<inforuas>", text.find("<inforuas>") + 1);
    text.replace(second, 10, "<Inforuas>");
    text.replace(text.find("</inforuas>", second), 11, "</Inforuas>");
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);

    const CheckFinding& warning = theFinding(report, lintimjambi, Severity::Warning);
    EXPECT_EQ(warning.line, lineOfElement(text, "Inforuas", 0));
    EXPECT_NE(warning.message.find("<Inforuas> among the records is not a <inforuas> record"), std::string::npos)
        << warning.message;
    // The records after it count one place earlier: the last index finds nothing.
    const CheckFinding& error = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_EQ(error.recordIndex, 2u);
    EXPECT_EQ(screensOf(error, Kind::NoValue), (std::set<std::string>{"rs3", "ft3", "pt3", "sv3"}));
}

TEST(ContentCheck, ATextInAnotherEncodingFailsWithItsPlace)
{
    const ContentFolder folder;
    const std::string text = folder.read(lintimjambi);
    const std::size_t degree = text.find("&#176;");
    folder.write(lintimjambi, text.substr(0, degree) + "\xB0" + text.substr(degree + 6)); // a Latin-1 degree sign
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("not valid UTF-8"), std::string::npos) << finding.message;
    EXPECT_EQ(screensOf(finding, Kind::PlacedText), lintimjambiScreens);
    const std::string before = text.substr(0, degree);
    EXPECT_EQ(finding.line, 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')));
    EXPECT_EQ(finding.column, degree - before.rfind('\n')) << "the line holds only ASCII before it";
}

TEST(ContentCheck, FindingsOnAFileWithCarriageReturnsAloneHaveTheirLines)
{
    const ContentFolder folder;
    const std::string lines = replaceElement(folder.read(lintengjambi), "kota", 4, "<kota></kota>");
    std::string text = lines;
    std::replace(text.begin(), text.end(), '\n', '\r');
    folder.write(lintengjambi, text);
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintengjambi, Severity::Error);
    EXPECT_EQ(finding.recordIndex, 4u);
    EXPECT_EQ(finding.line, lineOfElement(lines, "kota", 4)) << finding.message;
    EXPECT_GT(finding.line, 1u);
}

// ---------------------------------------------------------------------------------------------
// Value forms.

struct FormCase {
    std::string file;
    std::string element;
    std::size_t record;
    std::string written; // the new element text, as in the file
    std::string says;
    std::pair<std::string, std::string> shownOn;
};

TEST(ContentCheck, AValueNotInItsDocumentedFormIsAWarningNamingWhereItShows)
{
    const std::string noLineBreak = "S 02&#176; 10' 51,4\" E 103&#176; 14' 04,5\"";
    const std::string commaSeconds = "S 02&#176;14'00,2\"  &#13;E 103&#176;17'29,5\"";
    const std::vector<FormCase> cases = {
        {lintimjambi, "panjang", 0, "90.150", "a decimal point where the comma belongs", {"rs1", "T4P001A"}},
        {lintimjambi, "kmawal", 2, "14,6", "not three decimals", {"rs3", "T4K003A"}},
        {lintimjambi, "gpsawal", 1, noLineBreak, "no line break (&#13;)", {"ft2", "T11G002A"}},
        {lintimjambi, "gpsakhir", 0, "S 02 10' 51,4\" &#13;E 103 14' 04,5\"", "no degree sign", {"pt1", "T12G001B"}},
        {lintimjambi, "titikawal", 2, "SIMPANG\nTIGA", "a line break typed into the file", {"pt3", "T12A003A"}},
        {lintimjambi, "staawal", 0, "STA 0.000", "", {"ft1", "T11S001A"}},
        {lintimjambi, "tipe", 1, "D", "", {"rs2", "T4T002"}},
        {survey, "rcsbaikpersen", 2, "29,45", "a decimal comma where the point belongs", {"sv3", "RCSBP13003"}},
        {survey, "rcsbaikpersen", 0, "65.50", "a trailing zero", {"sv1", "RCSBP13001"}},
        {survey, "rcsbaik", 1, "90.150", "a separator in a whole number", {"sv2", "RCSB13002"}},
        {survey, "tahunrcs", 0, "Des 2017", "", {"sv1", "RCSTH13001"}},
        {bridges, "km", 3, "145,1", "where the point belongs", {"jb001006", "KMJ001006"}},
        {bridges, "awalgps", 0, commaSeconds, "a decimal comma in the seconds", {"jb001001", "TKA001001"}},
        {bridges, "namajbt", 2, "Air Bamo", "lower-case letters", {"fta001003", "NJ17001003"}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.file + " " + c.element + " " + c.written);
        const ContentFolder folder;
        const std::string original = folder.read(c.file);
        folder.write(c.file, replaceElement(original, c.element, c.record,
                                            "<" + c.element + ">" + c.written + "</" + c.element + ">"));
        const CheckReport report = check(folder);

        EXPECT_EQ(report.count(Severity::Error), 0u) << listed(report);
        EXPECT_EQ(report.exitStatus(), 1);
        const CheckFinding& finding = theFinding(report, c.file, Severity::Warning);
        EXPECT_EQ(finding.element, c.element);
        EXPECT_EQ(finding.recordIndex, c.record);
        EXPECT_EQ(finding.line, lineOfElement(original, c.element, c.record));
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_NE(finding.message.find("write it as"), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::Shown).count(c.shownOn), 1u) << finding.message;
    }
}

TEST(ContentCheck, ValuesOfRecordsNoScreenShowsAreNotHeldToTheirForm)
{
    const ContentFolder folder;
    folder.write(bridges, replaceElement(folder.read(bridges), "km", 10, "<km>1,5</km>"));
    const CheckReport report = check(folder);
    EXPECT_EQ(report.exitStatus(), 0) << listed(report);
}

// ---------------------------------------------------------------------------------------------
// Pictures.

std::string jpeg(int width, int height)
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
std::string withOrientation(const std::string& jpeg, char orientation)
{
    const std::string tiff = std::string("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18) + orientation +
                             std::string(7, '\0');
    const std::string payload = std::string("Exif\0\0", 6) + tiff;
    const auto length = static_cast<char>(payload.size() + 2);
    return jpeg.substr(0, 2) + std::string("\xFF\xE1\0", 3) + length + payload + jpeg.substr(2);
}

std::string testPicture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ROADKIOSK_TEST_PICTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A real JPEG whose frame header claims another size.
std::string claimingSize(std::string bytes, int width, int height)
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

struct PictureCase {
    std::string name;
    std::string path;
    std::function<std::optional<std::string>(const std::string& sample)> bytes; // no value: remove it
    Severity severity;
    Kind kind;
    std::string says;
    std::string screen;
};

TEST(ContentCheck, APictureThatWillNotShowOrDoesNotFitNamesItsScreen)
{
    const std::vector<PictureCase> cases = {
        {"missing", "FOTO/001A.JPG", [](const std::string&) { return std::nullopt; }, Severity::Error, Kind::EmptySlot,
         "is missing", "ft1"},
        {"not a JPEG", "FOTO/002B.JPG", [](const std::string&) { return "not a picture"; }, Severity::Error,
         Kind::EmptySlot, "is not a JPEG", "ft2"},
        {"a PNG", "PETA/P003A.JPG", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n....", 12); },
         Severity::Error, Kind::EmptySlot, "is a PNG picture, not a JPEG", "pt3"},
        {"truncated", "FOTO JBT/001/AW 15.001.002.JPG",
         [](const std::string& sample) { return sample.substr(0, sample.size() / 2); }, Severity::Error,
         Kind::EmptySlot, "truncated or damaged", "fta001002"},
        {"only a start", "FOTO/009A.JPG", [](const std::string&) { return std::string("\xFF\xD8\xFF\xE0", 4); },
         Severity::Error, Kind::EmptySlot, "is not a decodable JPEG", "ft9"},
        {"over the limit", "FOTO JBT/001/TKK 15.001.003.JPG",
         [](const std::string& sample) { return claimingSize(sample, 5000, 5000); }, Severity::Error, Kind::EmptySlot,
         "5000 x 5000 pixels, more than the kiosk decodes", "ftb001003"},
        {"too wide for an upper photo", "FOTO/001A.JPG", [](const std::string&) { return jpeg(700, 300); },
         Severity::Warning, Kind::OffStage, "185 past the right edge", "ft1"},
        {"too tall for a map", "PETA/P001A.JPG", [](const std::string&) { return jpeg(228, 800); }, Severity::Warning,
         Kind::OffStage, "past the bottom", "pt1"},
        {"a map that its EXIF orientation turns too wide", "PETA/P002A.JPG",
         [](const std::string&) { return withOrientation(jpeg(228, 600), 6); }, Severity::Warning, Kind::OffStage,
         "is 600 x 228 pixels as its EXIF orientation turns it: at scale 1.89 from x 325, y 530 it reaches 379 past the "
         "right edge",
         "pt2"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        const std::optional<std::string> bytes = c.bytes(folder.read(c.path));
        if (bytes)
            folder.write(c.path, *bytes);
        else
            folder.remove(c.path);
        const CheckReport report = check(folder);

        const CheckFinding& finding = theFinding(report, c.path, c.severity);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, c.kind), (Targets{{c.screen, c.path}}));
        EXPECT_EQ(report.exitStatus(), 1);
    }
}

TEST(ContentCheck, PicturesAsCamerasAndEditorsWriteThemPassAsTheKioskShowsThem)
{
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {
        {"CMYK from an editor", "FOTO/001A.JPG", testPicture("cmyk-adobe.jpg")},
        {"YCCK from an editor", "FOTO JBT/001/AW 15.001.002.JPG", testPicture("ycck-adobe.jpg")},
        {"a portrait photo turned by its camera", "FOTO/001B.JPG", testPicture("portrait-photo-8.jpg")},
        // 600 x 228 as stored would reach past the right edge.
        {"a map stored on its side", "PETA/P001A.JPG", testPicture("map-stored-sideways-6.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const ContentFolder folder;
        folder.write(c.path, c.bytes);
        const CheckReport report = check(folder);
        EXPECT_TRUE(findingsOn(report, c.path).empty()) << listed(report);
        EXPECT_EQ(report.exitStatus(), 0) << listed(report);
    }
}

TEST(ContentCheck, APictureThatDoesNotFitSaysHowLargeItMayBe)
{
    const ContentFolder folder;
    folder.write("FOTO/001A.JPG", jpeg(700, 300));
    const CheckReport report = check(folder);

    // 830 units of room from x 250 at scale 1.45: 572 pixels (829 units), not 573 (831).
    const CheckFinding& finding = theFinding(report, "FOTO/001A.JPG", Severity::Warning);
    EXPECT_NE(finding.message.find("at most 572 x 958 pixels"), std::string::npos) << finding.message;

    folder.write("FOTO/001A.JPG", jpeg(572, 958));
    EXPECT_EQ(check(folder).exitStatus(), 0) << listed(check(folder));
}

// ---------------------------------------------------------------------------------------------
// The report.

TEST(ContentCheck, AFolderThatCannotBeReadGivesExitStatusTwo)
{
    const ContentFolder folder(ContentFolder::Start::Empty);
    folder.write("not-a-folder", "x");
    for (const std::filesystem::path& path : {folder / "nowhere", folder / "not-a-folder"}) {
        const CheckReport report = checkContent(path, timeline());
        EXPECT_FALSE(report.folderReadable);
        EXPECT_EQ(report.exitStatus(), 2);
        EXPECT_NE(listed(report).find("cannot read the content folder"), std::string::npos);
    }
    const CheckReport empty = check(folder);
    EXPECT_TRUE(empty.folderReadable);
    EXPECT_EQ(empty.exitStatus(), 1) << "a folder without content is read: everything is missing";
}

// One error, one warning and the bridge information.
void spoilALittle(const ContentFolder& folder)
{
    folder.remove("PETA/P002A.JPG");
    folder.write(lintimjambi, replaceElement(folder.read(lintimjambi), "panjang", 0, "<panjang>90.150</panjang>"));
}

TEST(ContentCheck, TheTextHasOneLinePerFindingTheWorstFirstAndASummary)
{
    const ContentFolder folder;
    spoilALittle(folder);
    const CheckReport report = check(folder);
    std::istringstream text(listed(report));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);

    ASSERT_EQ(lines.size(), report.findings.size() + 1);
    ASSERT_EQ(lines.size(), 4u) << listed(report);
    EXPECT_EQ(lines[0].rfind("error   PETA/P002A.JPG: is missing; pt2", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("warning FXML/LINTIMJAMBI.xml:" +
                                 std::to_string(lineOfElement(sampleFile(lintimjambi), "panjang", 0)) +
                                 ": record index 0: panjang \"90.150\"",
                             0),
              0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("info    FXML/DATAJEMBATAN.xml:", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("summary: 1 error, 1 warning, 1 info in ", 0), 0u) << lines[3];
}

TEST(ContentCheck, TheJsonHoldsTheSameFindings)
{
    const ContentFolder folder;
    spoilALittle(folder);
    // A value with a quote, a backslash and a line break, for the escaping.
    folder.write(lintimjambi,
                 replaceElement(folder.read(lintimjambi), "gpsawal", 1, "<gpsawal>S 02\" \\ &#13;E 1</gpsawal>"));
    const CheckReport report = check(folder);
    std::ostringstream out;
    printCheckJson(report, out);

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out.str();
    const QJsonObject root = document.object();
    EXPECT_EQ(root["exitStatus"].toInt(), 1);
    EXPECT_EQ(root["summary"]["errors"].toInt(), 1);
    EXPECT_EQ(root["summary"]["warnings"].toInt(), 2);
    EXPECT_EQ(root["summary"]["info"].toInt(), 1);
    const QJsonArray findings = root["findings"].toArray();
    ASSERT_EQ(findings.size(), static_cast<qsizetype>(report.findings.size()));
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const QJsonObject finding = findings[i].toObject();
        const CheckFinding& expected = report.findings[static_cast<std::size_t>(i)];
        EXPECT_EQ(finding["file"].toString().toStdString(), expected.file);
        EXPECT_EQ(finding["message"].toString().toStdString(), expected.message);
        EXPECT_EQ(finding["effects"].toArray().size(), static_cast<qsizetype>(expected.effects.size()));
    }
    const QJsonObject missing = findings[0].toObject();
    EXPECT_EQ(missing["severity"].toString(), "error");
    EXPECT_TRUE(missing["line"].isNull());
    EXPECT_EQ(missing["effects"][0]["kind"].toString(), "empty-slot");
    EXPECT_EQ(missing["effects"][0]["screen"].toString(), "pt2");
    const QJsonObject form = findings[1].toObject();
    EXPECT_EQ(form["recordIndex"].toInt(), 0);
    EXPECT_EQ(form["element"].toString(), "panjang");
}

// ---------------------------------------------------------------------------------------------
// The verb.

struct ToolRun {
    int status = -1;
    std::string out;
};

// `as` goes before the tool (e.g. a command that drops privileges); with `errors`, standard error
// is read too.
ToolRun runTool(const std::string& arguments, bool errors = false, const std::string& as = {})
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
std::string inQuotes(const std::filesystem::path& path)
{
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

TEST(ContentCheck, TheToolsCheckVerbGivesTheExitStatus)
{
    const ContentFolder clean;
    const ContentFolder broken;
    spoilALittle(broken);

    const ToolRun onClean = runTool("check " + inQuotes(clean.path()));
    EXPECT_EQ(onClean.status, 0) << onClean.out;
    EXPECT_NE(onClean.out.find("summary: 0 errors, 0 warnings, 1 info"), std::string::npos) << onClean.out;

    const ToolRun onBroken = runTool("check --json " + inQuotes(broken.path()));
    EXPECT_EQ(onBroken.status, 1) << onBroken.out;
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(onBroken.out)).isNull()) << onBroken.out;

    EXPECT_EQ(runTool("check " + inQuotes(clean / "nowhere")).status, 2);
}

TEST(ContentCheck, TheToolRefusesWhatItDoesNotKnowWithTheUsage)
{
    const ContentFolder clean;
    const std::string folder = "'" + clean.path().string() + "'";
    const ContentFolder out(ContentFolder::Start::Empty);
    struct ArgumentCase {
        std::string arguments;
        std::string says;
    };
    const std::vector<ArgumentCase> cases = {
        {"check " + folder + " --jsn", "unknown option --jsn"},
        {"check --jsn " + folder, "unknown option --jsn"},
        {"check " + folder + " " + folder, "one folder only"},
        {"atlas " + folder + " " + folder + " --out '" + (out / "atlas").string() + "'", "one folder only"},
        {"atlas " + folder, "--out OUT is needed"},
        {"drive --fast", "unknown option --fast"},
        {"publish", "which folder?"},
        {"status somewhere", "takes no folder"},
        {"rollback --content-root", "--content-root needs a value"},
        {"pack " + folder + " --out '" + out.path().string() + "'", "pack DIR --version V --out FOLDER"},
        {"frobnicate", "unknown verb"},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(c.arguments, true);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Usage: roadkiosk-tool"), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(out / "atlas")) << "nothing is written on a refusal";
}

TEST(ContentCheck, AnAtlasOfAFolderThatCannotBeReadFailsAsTheCheckDoes)
{
    const ContentFolder out(ContentFolder::Start::Empty);
    const ContentFolder empty(ContentFolder::Start::Empty);
    const ToolRun run = runTool("atlas '" + (empty / "nowhere").string() + "' --out '" + (out / "atlas").string() + "'",
                                true);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("cannot read the content folder"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out / "atlas"));
}

// ---------------------------------------------------------------------------------------------
// Values and files the check must survive and name rightly.

TEST(ContentCheck, AValueOfAMillionCharactersIsCheckedAndShownCut)
{
    struct LongCase {
        std::string file;
        std::string element;
        std::string value;
        bool warned;
        std::string says;
    };
    const std::vector<LongCase> cases = {
        {lintimjambi, "namaruas", std::string(1'000'000, 'A'), false, ""},
        {lintimjambi, "panjang", std::string(1'000'000, '7'), true, "no decimals"},
        {lintimjambi, "panjang", std::string(999'996, '7') + ",123", false, ""},
        {lintimjambi, "gpsawal", "S " + std::string(1'000'000, ' ') + "02&#176;", true, "write it as"},
        {bridges, "namajbt", std::string(1'000'000, 'a'), true, "lower-case letters"},
        {survey, "rcsbaikpersen", std::string(1'000'000, '1') + ".50", true, "a trailing zero"},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.file + " " + c.element);
        const ContentFolder folder;
        folder.write(c.file, replaceElement(folder.read(c.file), c.element, 0,
                                            "<" + c.element + ">" + c.value + "</" + c.element + ">"));
        const CheckReport report = check(folder);
        EXPECT_EQ(report.count(Severity::Error), 0u) << listed(report).substr(0, 2000);
        if (!c.warned) {
            EXPECT_EQ(report.exitStatus(), 0) << listed(report).substr(0, 2000);
            continue;
        }
        const CheckFinding& finding = theFinding(report, c.file, Severity::Warning);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message.substr(0, 2000);
        EXPECT_LT(finding.message.size(), 2000u) << "the value is shown cut";
    }
}

TEST(ContentCheck, ALinkToAMissingFileIsCalledSo)
{
    const ContentFolder folder;
    folder.remove(lintimjambi);
    std::filesystem::create_symlink("LINTIMJAMBI-2024.xml", folder / lintimjambi);
    folder.remove("FOTO/001A.JPG");
    std::filesystem::create_symlink("/nowhere/001A.JPG", folder / "FOTO/001A.JPG");
    const CheckReport report = check(folder);
    for (const std::string& file : {lintimjambi, std::string("FOTO/001A.JPG")}) {
        const CheckFinding& finding = theFinding(report, file, Severity::Error);
        EXPECT_NE(finding.message.find("is a link to a missing file"), std::string::npos) << finding.message;
        EXPECT_EQ(finding.message.find("names must match in case"), std::string::npos) << finding.message;
    }
}

TEST(ContentCheck, ANameThatDiffersOnlyInCaseIsStillNamed)
{
    const ContentFolder folder;
    std::filesystem::rename(folder / lintimjambi, folder / "FXML/LinTimJambi.xml");
    const CheckReport report = check(folder);
    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("is missing (there is FXML/LinTimJambi.xml: names must match in case)"),
              std::string::npos)
        << finding.message;
}

TEST(ContentCheck, AFileInAFolderThatCannotBeReadIsSaidToBeUnreadable)
{
    const ContentFolder folder;
    std::filesystem::permissions(folder / "FOTO", std::filesystem::perms::owner_all);
    std::string text;
    if (::geteuid() == 0) {
        // Root reads every folder: the check runs as nobody, as the kiosk's own user would.
        std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
        text = runTool("check '" + folder.path().string() + "'", false, "setpriv --reuid=65534 --regid=65534 --clear-groups")
                   .out;
    } else
        text = listed(check(folder));
    EXPECT_NE(text.find("FOTO/001A.JPG: cannot be read (Permission denied)"), std::string::npos) << text;
    EXPECT_EQ(text.find("not a regular file"), std::string::npos) << text;
    std::filesystem::permissions(folder / "FOTO", std::filesystem::perms::all);
}

TEST(ContentCheck, ControlCharactersOfAValueAreShownEscaped)
{
    // XML lets DEL, tab and the C1 controls (CSI among them) through; the terminal must not get them raw.
    const ContentFolder folder;
    folder.write(lintimjambi, replaceElement(folder.read(lintimjambi), "panjang", 0,
                                             "<panjang>9\x7f\xc2\x9b" "2J0\t,150</panjang>"));
    const CheckReport report = check(folder);
    const std::string text = listed(report);
    for (const char c : text)
        EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) << "a raw control character in: " << text;
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << "a raw C1 control character";
    EXPECT_NE(text.find(R"(panjang "9\x7f\u009b2J0\t,150")"), std::string::npos) << text;

    std::ostringstream json;
    printCheckJson(report, json);
    for (const char c : json.str())
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "a raw control character in the JSON";
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(json.str()));
    ASSERT_FALSE(parsed.isNull());
}

} // namespace
} // namespace roadkiosk::testing
