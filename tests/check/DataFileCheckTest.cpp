/*
 * Tests what the check reports when a data file is spoiled: no document at all, records or
 * elements that upset the count, and values not in their form. A test changes the text of a sample
 * file, writes it back, runs the check and compares the finding's place, words and listed screen
 * fields. Most of it rests on the record rule: a field takes the value at its record index among
 * all values of its element, not the one inside that record, so one lost or extra value moves the
 * later ones. expectedWrong works out such shifts independently of the check.
 */
#include "content/RecordRule.h"
#include "tests/support/CheckFixtures.h"

#include <functional>
#include <optional>
#include <tuple>

namespace roadkiosk::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// Data files that give no document.

struct UnreadableCase {
    std::string name;
    // Makes the fault in a fresh folder, before the check runs.
    std::function<void(const ContentFolder&)> spoil;
    std::string says;
    // Lines and columns count from 1, so 0 means that the case does not ask for a place.
    std::size_t line = 0;
    std::size_t column = 0;
};

// Whatever keeps the file from giving a document, the outcome is the same: one error that lists
// every screen of the file under PlacedText. Only the wording, and for some cases the line and
// column, tell the causes apart.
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
             // The file must go first, as a folder cannot be created under a name that a file
             // holds.
             f.remove(lintimjambi);
             std::filesystem::create_directory(f / lintimjambi);
         },
         "is a folder"},
        {"a named pipe",
         [](const ContentFolder& f) {
             f.remove(lintimjambi);
             // A failed ASSERT returns from this lambda only, not from the test, so the check
             // would still run after it. Opening a pipe without a writer can block, so the check
             // has to judge the file type before it reads.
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
             // Half of the file ends with elements still open, so it cannot be well-formed
             // wherever the cut falls. No place is asked, since the cut depends on the sample's
             // length.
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
        // One field of an info screen and one of a photo screen stand for the fields; the line
        // above compares only screen names.
        EXPECT_EQ(targetsOf(finding, Kind::PlacedText).count({"rs1", "T4KK001"}), 1u);
        EXPECT_EQ(targetsOf(finding, Kind::PlacedText).count({"ft3", "T11R003"}), 1u);
        if (c.line) {
            EXPECT_EQ(finding.line, c.line);
            EXPECT_EQ(finding.column, c.column);
        }
        // One cause must give one finding: no further findings about records or elements may
        // follow from a file that gave no document.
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
    // Cuts off the last record and closes the root element again, so the file stays well-formed
    // and only the number of records is wrong. With two records left, indexes 0 and 1 still find
    // values and index 2 does not.
    const std::size_t lastRecord = text.rfind("\t<inforuas>");
    folder.write(lintimjambi, text.substr(0, lastRecord) + "</dataruasjalan>\n");
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_EQ(finding.recordIndex, 2u);
    EXPECT_NE(finding.message.find("2 <inforuas> records"), std::string::npos) << finding.message;
    EXPECT_EQ(screensOf(finding, Kind::NoValue), (std::set<std::string>{"rs3", "ft3", "pt3", "sv3"}));
    const Targets noValue = targetsOf(finding, Kind::NoValue);
    // The size fixes the total at 32 fields, so a field listed by mistake is noticed as well as
    // one left out. The four targets below then take one field from each screen.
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
    // Needs shown to be at least as long as own, because both are read at the same index; callers
    // pad shown with nullopt for this.
    Targets wrong;
    // An index is wrong when its record has no value of its own or when another text is shown.
    // With own {A, none, C} and shown {A, C, none}, index 0 is right, index 1 shows another record
    // and index 2 shows no value. Equal texts from different records do not count here; the check
    // lists those under SameText.
    for (std::size_t index = 0; index < own.size(); ++index)
        if (!own[index] || shown[index] != own[index]) {
            // The kind follows from what is shown, not from what is missing: a record without its
            // own value still counts as OtherRecord while some later value fills its place.
            if ((shown[index] ? Kind::OtherRecord : Kind::NoValue) == kind)
                for (const auto& target : fieldsAt(index))
                    wrong.insert(target);
        }
    return wrong;
}

TEST(ContentCheck, ABlankKotaNamesEveryInfoScreenWhoseFieldWillShowAnotherRecord)
{
    const std::vector<std::string> kota = valuesOf(sampleFile(lintengjambi), "kota");
    // The lists are read by the same index, so a section without a kota, or a kota too many, would
    // pair every later code with the wrong text.
    ASSERT_EQ(kota.size(), lintengjambiSections.size());
    // Builds the one field that shows kota for a section. The screen name drops the leading zeros
    // and the field id keeps them: code 03111 gives screen rs3111 and field T4KK03111.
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
        // Without the reset the blank record would still count as owning its old text, and would
        // be judged right if the next kota happened to be the same.
        own[blank].reset();
        for (std::size_t i = 0; i < kota.size(); ++i)
            if (i != blank)
                shown.emplace_back(kota[i]);
        // Keeps shown as long as own. With kota {A, B, C} and index 1 blank, shown becomes {A, C,
        // none}: index 1 takes C and index 2 finds nothing.
        shown.emplace_back(std::nullopt);

        const CheckFinding& finding = theFinding(report, lintengjambi, Severity::Error);
        EXPECT_EQ(finding.recordIndex, blank);
        EXPECT_EQ(finding.element, "kota");
        // The unchanged sample can be asked for the line, because the change leaves everything
        // before the element as it was.
        EXPECT_EQ(finding.line, lineOfElement(sampleFile(lintengjambi), "kota", blank));
        EXPECT_NE(finding.message.find("kota is empty"), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::OtherRecord), expectedWrong(shown, own, infoField, Kind::OtherRecord));
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), expectedWrong(shown, own, infoField, Kind::NoValue));
        // Whichever record is blank, the gap ends up at the last index, so the last section alone
        // loses its value.
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), (Targets{{"rs3111", "T4KK03111"}}));
        // Every info screen from the blank record on reads another record's kota; where the two
        // records hold the same text, the finding says so.
        Targets fromBlankOn, named = targetsOf(finding, Kind::OtherRecord);
        // Fields before the blank record are left out: their values keep their places, and the
        // finding must not name them.
        for (std::size_t index = blank; index < kota.size(); ++index)
            fromBlankOn.insert(infoField(index).front());
        // SameText and NoValue are added to OtherRecord. A failed insert means that a field stands
        // under two kinds; together the three must cover each section from the blank one on
        // exactly once.
        for (Kind kind : {Kind::SameText, Kind::NoValue})
            for (const auto& target : targetsOf(finding, kind))
                EXPECT_TRUE(named.insert(target).second) << target.first << " named twice";
        EXPECT_EQ(named, fromBlankOn);
        // The effects are structured data and the message is what a reader sees, so each effect
        // must also appear in the text as screen and field.
        for (const CheckEffect& effect : finding.effects)
            EXPECT_NE(finding.message.find(effect.screen + " (" + effect.target + ")"), std::string::npos)
                << finding.message;
    }
}

struct ShiftCase {
    std::string name;
    std::string by; // what replaces <namaruas>...</namaruas> of record index 0
    std::string says;
    // Holds the list before it is fitted to the number of records. A lost value leaves two
    // entries, a split or doubled one gives four.
    std::vector<std::optional<std::string>> values; // the values of namaruas after the change, by the rule
};

// Covers both directions of a shift. A lost value pulls later ones forward and leaves the last
// index empty; an extra value pushes them back, so each index is still filled, but from index 1 on
// with the wrong text.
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
        // Index 0 gives code 001 and id 1, hence rs1 with T4R001, ft1 with T11R001, pt1 with
        // T12R001 and sv1 with T13R001. The fixed two zeros hold for single-digit sections only,
        // which is enough for three records.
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
        // Fits the list to the three records. A lost value turns {N2, N3} into {N2, N3, none}; a
        // split turns {A, B, N2, N3} into {A, B, N2}, where N3 falls beyond the last index and is
        // shown nowhere.
        shown.resize(names.size());
        std::vector<std::optional<std::string>> own(names.begin(), names.end());
        // Four values against three records mean that the text was split or doubled. Its first
        // part A then counts as the record's own value, so index 0 is not wrong. With only two
        // values the record has none, and index 0 shows another record's text.
        own[0] = c.values.size() > names.size() ? std::optional<std::string>("A") : std::nullopt;

        const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
        EXPECT_EQ(finding.recordIndex, 0u);
        EXPECT_EQ(finding.element, "namaruas");
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::OtherRecord), expectedWrong(shown, own, fieldsAt, Kind::OtherRecord));
        EXPECT_EQ(targetsOf(finding, Kind::NoValue), expectedWrong(shown, own, fieldsAt, Kind::NoValue));
        // Guards the two comparisons above, which would also pass if the expected and the reported
        // sets were both empty.
        EXPECT_FALSE(finding.effects.empty());
    }
}

TEST(ContentCheck, AnElementNoRecordHasIsOneFindingNotOnePerRecord)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    // Renames the opening and closing tags alike in every record, so the file stays well-formed.
    // XML names are case-sensitive, so no mst is left at all.
    text = std::regex_replace(text, std::regex("<(/?)mst>"), "<$1MST>");
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("no <inforuas> record has element mst (there is <MST>"), std::string::npos)
        << finding.message;
    // With no value anywhere there is nothing to shift: each of the three fields finds no value
    // and none shows another record's.
    EXPECT_EQ(targetsOf(finding, Kind::NoValue), (Targets{{"rs1", "T4M001"}, {"rs2", "T4M002"}, {"rs3", "T4M003"}}));
}

TEST(ContentCheck, RecordsInADefaultNamespaceAreNamedAsTheCause)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    // The first match is in the root's tag, and the insertion puts the root and all unprefixed
    // elements inside it into the namespace. They look unchanged in the file but no longer match
    // names without a namespace, which is why the finding has to quote the declaration.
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
    // Searching from one character past the first match finds the second record, so a record
    // stands before the renamed one and another after it.
    const std::size_t second = text.find("<inforuas>", text.find("<inforuas>") + 1);
    // The lengths 10 and 11 are those of the opening and closing tags. The closing tag is searched
    // from the second record on, so that the pair stays matched and the file well-formed.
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
    // Two true records remain for three indexes. The third record now stands at index 1, and index
    // 2 is left without one.
    EXPECT_EQ(error.recordIndex, 2u);
    EXPECT_EQ(screensOf(error, Kind::NoValue), (std::set<std::string>{"rs3", "ft3", "pt3", "sv3"}));
}

TEST(ContentCheck, AnElementAmongTheRecordsThatWasNeverMeantAsOneShiftsNothingAndIsNotNamed)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    const std::size_t second = text.find("\t<inforuas>", text.find("<inforuas>") + 1);
    // One element with text and one empty, neither like a record in its name or its contents. Only
    // elements that match the record name are counted, so the records after them keep their
    // indexes.
    text.insert(second, "\t<catatan>diperbarui Maret</catatan>\n\t<catatan/>\n");
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);
    EXPECT_TRUE(findingsOn(report, lintimjambi).empty()) << listed(report);
    EXPECT_EQ(report.exitStatus(), 0) << listed(report);
}

// An element that is not counted as a record gets a warning if its name differs in case or prefix,
// or if it holds what a record holds. Each of these reasons has its own words.
TEST(ContentCheck, AnElementAmongTheRecordsThatWasMeantAsOneIsAWarningOnEachName)
{
    struct MeantCase {
        std::string name;
        std::string tag; // replaces inforuas in the second record
        std::string says;
    };
    const std::vector<MeantCase> cases = {
        {"another case", "INFORUAS", "is not a <inforuas> record (names are case-sensitive)"},
        {"a prefix", "xsi:inforuas", "is not a <inforuas> record (it has the prefix xsi:)"},
        {"another name, holding a record's elements", "inforuas2", "holds nolink as a <inforuas> record does"},
    };
    for (const MeantCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        std::string text = folder.read(lintimjambi);
        const std::size_t second = text.find("<inforuas>", text.find("<inforuas>") + 1);
        text.replace(second, 10, "<" + c.tag + ">");
        // The new tag may be longer than the old one. The closing tag is therefore searched only
        // after the opening one has been replaced, from the record's start, which has not moved.
        text.replace(text.find("</inforuas>", second), 11, "</" + c.tag + ">");
        folder.write(lintimjambi, text);
        const CheckReport report = check(folder);

        const CheckFinding& warning = theFinding(report, lintimjambi, Severity::Warning);
        EXPECT_EQ(warning.line, lineOfElement(text, c.tag, 0));
        EXPECT_NE(warning.message.find("<" + c.tag + "> among the records " + c.says), std::string::npos)
            << warning.message;
        EXPECT_NE(warning.message.find("one place earlier"), std::string::npos) << warning.message;
    }
}

TEST(ContentCheck, ManyMisnamedRecordsAreOneWarningEach)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    // The elements go in after the last true record, so they shift nothing and the warning is
    // about their names alone.
    const std::size_t last = text.rfind("</dataruasjalan>");
    std::string misnamed;
    for (int i = 0; i < 1000; ++i)
        misnamed += "\t<InfoRuas><nolink>9.</nolink></InfoRuas>\n";
    text.insert(last, misnamed);
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);
    const CheckFinding& warning = theFinding(report, lintimjambi, Severity::Warning);
    // All 1000 elements share one warning, which gives their number and the line of the first; a
    // finding for each would bury the rest of the report.
    EXPECT_NE(warning.message.find("1000 such elements"), std::string::npos) << warning.message;
    EXPECT_EQ(warning.line, lineOfElement(text, "InfoRuas", 0));
}

struct SplitCase {
    std::string name;
    std::string by;
    std::string says;
};

// A split text in the last record shifts nothing: its own fields are what it harms.
TEST(ContentCheck, ASplitTextNamesItsOwnFieldsBesideThoseItShifts)
{
    const std::vector<SplitCase> cases = {
        {"a comment", "<namaruas>A<!-- x -->B</namaruas>", "by a comment or CDATA section"},
        {"CDATA", "<namaruas>A<![CDATA[B]]></namaruas>", "by a comment or CDATA section"},
        {"an element", "<namaruas>A<br/>B</namaruas>", "by an element inside it"},
    };
    for (const SplitCase& c : cases) {
        // Index 0 has records after it and index 2 is the last. A split yields A and B: at index 0
        // the B lands on index 1, while at index 2 it lands on index 3, which no section reads.
        for (const std::size_t record : {std::size_t{0}, std::size_t{2}}) {
            SCOPED_TRACE(c.name + " in record index " + std::to_string(record));
            const ContentFolder folder;
            folder.write(lintimjambi, replaceElement(folder.read(lintimjambi), "namaruas", record, c.by));
            const CheckReport report = check(folder);
            // A shift puts wrong texts on other sections' screens and is an error. A text that is
            // merely cut short on its own screens is a warning.
            const Severity severity = record == 0 ? Severity::Error : Severity::Warning;
            const CheckFinding& finding = theFinding(report, lintimjambi, severity);
            EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
            const std::string id = std::to_string(record + 1), code = "00" + id;
            // The split record's own fields show A instead of the whole text. This is listed in
            // both cases, beside any fields that shift.
            EXPECT_EQ(targetsOf(finding, Kind::PartOfItsText),
                      (Targets{{"rs" + id, "T4R" + code}, {"ft" + id, "T11R" + code}, {"pt" + id, "T12R" + code},
                               {"sv" + id, "T13R" + code}}));
            EXPECT_NE(finding.message.find("will show only the first part of its own text"), std::string::npos)
                << finding.message;
            // From the first record, every later section's name shifts.
            EXPECT_EQ(targetsOf(finding, Kind::OtherRecord).count({"rs2", "T4R002"}), record == 0 ? 1u : 0u)
                << finding.message;
        }
    }
}

struct FaultCase {
    std::string name;
    // Takes the sample's text and returns the spoiled text, which is kept so that the expected
    // place can be worked out from it.
    std::function<std::string(const std::string&)> spoil;
    std::vector<std::string> says;
    std::function<std::pair<std::size_t, std::size_t>(const std::string&)> at; // line, column; none: not asked
};

// As a maintainer saves a file from an editor or a spreadsheet, or an attacker makes one: the
// check's one error says what is wrong, where, and how to mend it, in the kiosk reader's words.
TEST(ContentCheck, AFileThatGivesNoDocumentSaysWhyInTheMaintainersWords)
{
    const auto atByte = [](const std::string& text, std::size_t at) {
        const std::string before = text.substr(0, at);
        const std::size_t lineStart = before.rfind('\n');
        return std::pair<std::size_t, std::size_t>{
            1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')),
            at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1};
    };
    // The strings are captured by copy because the returned function outlives this call. The first
    // match is replaced; if the text is not found, replace throws, so a sample that no longer
    // holds it fails the test instead of passing unspoiled.
    const auto replaced = [](std::string from, std::string to) {
        return [from, to](const std::string& text) {
            std::string changed = text;
            changed.replace(changed.find(from), from.size(), to);
            return changed;
        };
    };
    // Each attribute gets its own name, since a repeated one would already make the file not
    // well-formed and hide the limit under test.
    std::string attributes;
    for (int i = 0; i < 300'000; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    const std::vector<FaultCase> cases = {
        {"a bare ampersand", replaced("KUALA JERAMIN - PEMATANG", "KUALA & PEMATANG"), {"bare &", "&amp;"}, nullptr},
        {"a reference to NUL", replaced("KUALA JERAMIN - PEMATANG", "KUALA &#0;PEMATANG"), {"&#0;", "no XML file may hold"},
         nullptr},
        {"saved as UTF-16 by Notepad",
         [](const std::string& text) {
             // A byte-order mark, then each byte followed by a zero byte, which is UTF-16 with the
             // low byte first as long as the text is ASCII.
             std::string wide = "\xFF\xFE";
             for (const char ch : text) {
                 wide += ch;
                 wide += '\0';
             }
             return wide;
         },
         {"UTF-16", "save it as UTF-8"}, [](const std::string&) { return std::pair<std::size_t, std::size_t>{1, 1}; }},
        {"Latin-1", replaced("&#176;", "\xB0"), {"not UTF-8", "save the file as UTF-8"},
         [&](const std::string& text) { return atByte(text, text.find("\xB0")); }},
        {"a NUL byte after the root element", [](const std::string& text) { return text + std::string("\0garbage", 8); },
         {"NUL", "no XML file may hold"}, [&](const std::string& text) { return atByte(text, text.find('\0')); }},
        {"300 000 attributes on the root", replaced("<dataruasjalan", "<dataruasjalan" + attributes),
         {"exceeds a fixed limit", "element <dataruasjalan> has more than 256 attributes"},
         [](const std::string&) { return std::pair<std::size_t, std::size_t>{2, 1}; }},
        {"nested deeper than the limit",
         [](const std::string& text) {
             // The 100 elements are closed again in full, so depth is the only thing wrong with
             // the file.
             std::string open, close;
             for (int i = 0; i < 100; ++i) {
                 open += "<a>";
                 close += "</a>";
             }
             std::string changed = text;
             changed.insert(changed.find("<namaruas>"), open + close);
             return changed;
         },
         {"exceeds a fixed limit", "nested deeper than 64 levels"}, nullptr},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        const std::string text = c.spoil(folder.read(lintimjambi));
        folder.write(lintimjambi, text);
        const CheckReport report = check(folder);
        const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
        for (const std::string& part : c.says)
            EXPECT_NE(finding.message.find(part), std::string::npos) << finding.message;
        // The search is case-sensitive, so wording such as "no XML file may hold" passes while the
        // parser library's own names and messages do not.
        for (const char* parsersWord : {"xml", "XML_", "internal error", "Huge"})
            EXPECT_EQ(finding.message.find(parsersWord), std::string::npos) << finding.message;
        EXPECT_EQ(screensOf(finding, Kind::PlacedText), lintimjambiScreens);
        // A case without a function leaves the place unchecked, as an empty std::function tests
        // false.
        if (c.at) {
            const auto [line, column] = c.at(text);
            EXPECT_EQ(finding.line, line) << finding.message;
            EXPECT_EQ(finding.column, column) << finding.message;
        }
    }
}

TEST(ContentCheck, AFileLargerThanTheKioskReadsIsAnErrorNamingTheLimit)
{
    const ContentFolder folder;
    std::string text = folder.read(lintimjambi);
    // Spaces before the closing root tag keep the file well-formed, so its size alone is at fault.
    // As many bytes as the limit are added to a file that already has some, so it is over the
    // limit whatever the sample's size.
    text.insert(text.rfind("</dataruasjalan>"), std::string(xmlByteLimit, ' '));
    folder.write(lintimjambi, text);
    const CheckReport report = check(folder);
    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("exceeds a fixed limit of the kiosk's reader"), std::string::npos) << finding.message;
    EXPECT_NE(finding.message.find("64 MB"), std::string::npos) << finding.message;
}

// Notepad saves UTF-8 with a byte-order mark: every finding stands where it stands without one.
TEST(ContentCheck, AByteOrderMarkMovesNoFinding)
{
    const std::string bom = "\xEF\xBB\xBF";
    // Two changes that leave the document readable and two that break it, so that places are
    // compared for findings on values as well as for faults in the XML.
    const std::vector<std::function<std::string(const std::string&)>> spoils = {
        [](const std::string& t) { return replaceElement(t, "kota", 1, "<kota></kota>"); },
        [](const std::string& t) { return replaceElement(t, "panjang", 0, "<panjang>90.150</panjang>"); },
        [](const std::string& t) {
            std::string changed = t;
            changed.replace(changed.find("</inforuas>"), 11, "</inforusa>");
            return changed;
        },
        [](const std::string& t) {
            std::string changed = t;
            changed.insert(changed.find("\t<inforuas>"), "&");
            return changed;
        },
    };
    for (std::size_t i = 0; i < spoils.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        // Index 0 holds the findings without the mark and index 1 those with it.
        std::vector<std::tuple<std::size_t, std::size_t, std::string>> placed[2];
        for (const bool marked : {false, true}) {
            const ContentFolder folder;
            // The mark is put in front after the change, so both files are the same from the first
            // character on.
            folder.write(lintimjambi, (marked ? bom : "") + spoils[i](folder.read(lintimjambi)));
            const CheckReport report = check(folder);
            for (const CheckFinding* finding : findingsOn(report, lintimjambi))
                placed[marked].emplace_back(finding->line, finding->column, finding->message);
        }
        // Two empty lists would also be equal and prove nothing.
        ASSERT_FALSE(placed[0].empty());
        EXPECT_EQ(placed[1], placed[0]);
    }
}

TEST(ContentCheck, ATextInAnotherEncodingFailsWithItsPlace)
{
    const ContentFolder folder;
    const std::string text = folder.read(lintimjambi);
    const std::size_t degree = text.find("&#176;");
    // The reference &#176; is 6 characters long and is replaced by the single byte of the Latin-1
    // degree sign, which is not valid UTF-8 on its own.
    folder.write(lintimjambi, text.substr(0, degree) + "\xB0" + text.substr(degree + 6)); // a Latin-1 degree sign
    const CheckReport report = check(folder);

    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("not UTF-8"), std::string::npos) << finding.message;
    EXPECT_NE(finding.message.find("save the file as UTF-8"), std::string::npos) << finding.message;
    EXPECT_EQ(screensOf(finding, Kind::PlacedText), lintimjambiScreens);
    const std::string before = text.substr(0, degree);
    EXPECT_EQ(finding.line, 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')));
    // The distance from the last newline counts from 1: a byte directly after the newline has
    // column 1.
    EXPECT_EQ(finding.column, degree - before.rfind('\n')) << "the line holds only ASCII before it";
}

TEST(ContentCheck, FindingsOnAFileWithCarriageReturnsAloneHaveTheirLines)
{
    const ContentFolder folder;
    const std::string lines = replaceElement(folder.read(lintengjambi), "kota", 4, "<kota></kota>");
    std::string text = lines;
    // One character replaces one character, so the text has as many lines as before and the
    // expected line can be taken from the version with newlines.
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
    // An empty text is found in every message, so for such a case only the general "write it as"
    // below is tested.
    std::string says;
    // One screen and field on which the value shows. The finding may list more, since an element
    // can be shown on several screens.
    std::pair<std::string, std::string> shownOn;
};

TEST(ContentCheck, AValueNotInItsDocumentedFormIsAWarningNamingWhereItShows)
{
    // Each of these two texts has a single fault: the first lacks the line break but has its
    // degree signs, the second has both and uses a comma in the seconds.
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
        // Warnings alone already raise the status to 1.
        EXPECT_EQ(report.exitStatus(), 1);
        const CheckFinding& finding = theFinding(report, c.file, Severity::Warning);
        EXPECT_EQ(finding.element, c.element);
        EXPECT_EQ(finding.recordIndex, c.record);
        // Even the value that contains a newline leaves the line of its own opening tag unchanged.
        EXPECT_EQ(finding.line, lineOfElement(original, c.element, c.record));
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_NE(finding.message.find("write it as"), std::string::npos) << finding.message;
        EXPECT_EQ(targetsOf(finding, Kind::Shown).count(c.shownOn), 1u) << finding.message;
    }
}

TEST(ContentCheck, ValuesOfRecordsNoScreenShowsAreNotHeldToTheirForm)
{
    const ContentFolder folder;
    // Index 10 lies beyond the four bridge records that are shown. A decimal comma in km gives a
    // warning at index 3, so the silence here comes from the record's place and not from the
    // value.
    folder.write(bridges, replaceElement(folder.read(bridges), "km", 10, "<km>1,5</km>"));
    const CheckReport report = check(folder);
    EXPECT_EQ(report.exitStatus(), 0) << listed(report);
}

// ---------------------------------------------------------------------------------------------
// Values the check must survive.

TEST(ContentCheck, AValueOfAMillionCharactersIsCheckedAndShownCut)
{
    struct LongCase {
        std::string file;
        std::string element;
        std::string value;
        // False for values that are long but in their form: length alone is no fault. The third
        // value has 999,996 digits and ",123", a million characters with the three decimals after
        // a comma that panjang needs.
        bool warned;
        std::string says;
    };
    const std::vector<LongCase> cases = {
        // Still naming the overview map's town.
        {lintimjambi, "namaruas", "KUALA JERAMIN " + std::string(1'000'000, 'A'), false, ""},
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
        // The listing is cut so that a failed test does not print a million characters.
        EXPECT_EQ(report.count(Severity::Error), 0u) << listed(report).substr(0, 2000);
        if (!c.warned) {
            // Nothing of the file itself; a length of a million digits still puts the summary's
            // km out, which the summary's own warnings say.
            EXPECT_TRUE(findingsOn(report, c.file).empty()) << listed(report).substr(0, 2000);
            continue;
        }
        const CheckFinding& finding = theFinding(report, c.file, Severity::Warning);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message.substr(0, 2000);
        // The message has to name the fault and the way to write the value without repeating all
        // of it, so its size stays small whatever the value's length.
        EXPECT_LT(finding.message.size(), 2000u) << "the value is shown cut";
    }
}

} // namespace
} // namespace roadkiosk::testing
