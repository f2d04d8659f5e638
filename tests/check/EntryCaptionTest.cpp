#include "tests/support/LaidOutCheck.h"

namespace roadkiosk::testing {
namespace {

// The first "<tag>...</tag>" record of a text taken out, as when a record is lost from the top.
std::string withoutFirstRecord(const std::string& text, const std::string& tag)
{
    const std::size_t at = text.find("<" + tag + ">");
    const std::size_t end = text.find("</" + tag + ">", at);
    if (at == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "no <" << tag << "> record";
        return text;
    }
    return text.substr(0, at) + text.substr(end + tag.size() + 3);
}

// A record pasted at the top, as a new section is added first in a spreadsheet.
std::string withRecordOnTop(const std::string& text, const std::string& tag, const std::string& record)
{
    const std::size_t at = text.find("<" + tag + ">");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no <" << tag << "> record";
        return text;
    }
    return text.substr(0, at) + record + "\n\t" + text.substr(at);
}

// The visitor taps one record and reads another: an error, which publish and pack refuse.
TEST(ContentCheck, AListEntryThatNamesAnotherRecordThanItsScreenShowsIsAnError)
{
    struct EntryCase {
        std::string name;
        std::string file;
        std::function<std::string(const std::string&)> change;
        std::set<std::pair<std::string, std::string>> entries; // list screen, entry
        std::string element;                                   // what differs, in the first finding
        std::string says;                                      // in the first finding
        // Another record is an error; the same record (its number as listed) under a new name is a
        // rename in the data, a warning.
        Severity severity = Severity::Error;
    };
    const std::vector<EntryCase> cases = {
        {"another section name",
         lintimjambi,
         [](const std::string& text) { return replaceElement(text, "namaruas", 0, "<namaruas>JALAN LAIN</namaruas>"); },
         {{"ruaslintim", "BTR1"}},
         "namaruas",
         R"(the list ruaslintim shows the entry BTR1 as "001 KUALA JERAMIN - PEMATANG JERAMIN", but the section it opens (rs1) shows namaruas "JALAN LAIN")",
         Severity::Warning},
        {"another link number",
         lintimjambi,
         [](const std::string& text) { return replaceElement(text, "nolink", 1, "<nolink>092.</nolink>"); },
         {{"ruaslintim", "BTR2"}},
         "nolink",
         R"(nolink "092")"},
        {"the records shifted by one lost at the top",
         lintimjambi,
         [](const std::string& text) { return withoutFirstRecord(text, "inforuas"); },
         // The file holds three records: record index 2 now finds no value, which the file's own
         // finding reports.
         {{"ruaslintim", "BTR1"}, {"ruaslintim", "BTR2"}},
         "namaruas",
         "the list's texts were made for other data, or the data is shifted"},
        {"a section pasted at the top: every entry opens the one before",
         lintimjambi,
         [](const std::string& text) {
             return withRecordOnTop(text, "inforuas",
                                    "<inforuas><nolink>000.</nolink><namaruas>SIMPANG BARU - KUALA JERAMIN</namaruas>"
                                    "</inforuas>");
         },
         {{"ruaslintim", "BTR1"}, {"ruaslintim", "BTR2"}, {"ruaslintim", "BTR3"}},
         "namaruas",
         R"(the list ruaslintim shows the entry BTR1 as "001 KUALA JERAMIN - PEMATANG JERAMIN", but the section it opens (rs1) shows namaruas "SIMPANG BARU - KUALA JERAMIN" and nolink "000")"},
        {"another bridge name",
         bridges,
         [](const std::string& text) { return replaceElement(text, "namajbt", 0, "<namajbt>JEMBATAN LAIN</namajbt>"); },
         {{"b001", "BTB001001"}},
         "namajbt",
         R"(the list b001 shows the entry BTB001001 as "15.001.001.0 ANAK SUNGAI LUBAWAN", but the bridge it opens (jb001001) shows namajbt "JEMBATAN LAIN")",
         Severity::Warning},
        {"a value that still reads the same",
         lintimjambi,
         [](const std::string& text) {
             return replaceElement(text, "namaruas", 0, "<namaruas>KUALA JERAMIN -  PEMATANG JERAMIN</namaruas>");
         },
         {},
         "",
         ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        folder.write(c.file, c.change(folder.read(c.file)));
        const CheckReport report = checkLaidOut(folder);
        const std::vector<const CheckFinding*> found = findingsWith(report, Kind::OtherEntry);
        std::set<std::pair<std::string, std::string>> entries;
        for (const CheckFinding* finding : found) {
            EXPECT_EQ(finding->severity, c.severity) << finding->message;
            EXPECT_EQ(finding->file, c.file);
            for (const CheckEffect& effect : finding->effects)
                entries.insert({effect.screen, effect.target});
        }
        if (c.entries.empty()) {
            EXPECT_TRUE(found.empty()) << listed(report);
            continue;
        }
        EXPECT_EQ(entries, c.entries) << listed(report);
        ASSERT_FALSE(found.empty()) << listed(report);
        const CheckFinding& first = *found.front();
        EXPECT_EQ(first.element, c.element) << first.message;
        EXPECT_NE(first.message.find(c.says), std::string::npos) << first.message;
    }
}

TEST(ContentCheck, AnEntryFindingNamesTheLineAndColumnOfTheValueThatDiffers)
{
    // Only names and numbers: the other elements' absence is the data-file check's to say. A tab
    // is one column, and so is the two-byte "É".
    const std::string fixture = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<dataruasjalan>\n"
                                "<inforuas><nolink>001.</nolink><namaruas>KUALA JERAMIN - PEMATANG JERAMIN</namaruas></inforuas>\n"
                                "<inforuas><nolink>002.</nolink>\n"
                                "    <namaruas>JALAN LAIN</namaruas></inforuas>\n"
                                "\t<inforuas><!-- É --><nolink>093.</nolink><namaruas>KUALA PELANGKI - RANTAU LENGKARA</namaruas></inforuas>\n"
                                "</dataruasjalan>\n";
    struct Place {
        std::string entry;
        std::string element;
        std::size_t line;
        std::size_t column;
    };
    // Errors first: BTR3 opens another record, BTR2 the same record renamed.
    const std::vector<Place> places = {{"BTR3", "nolink", 6, 22}, {"BTR2", "namaruas", 5, 5}};
    const ContentFolder folder;
    folder.write(lintimjambi, fixture);
    const CheckReport report = checkLaidOut(folder);
    const std::vector<const CheckFinding*> found = findingsWith(report, Kind::OtherEntry);
    ASSERT_EQ(found.size(), places.size()) << listed(report);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i].entry);
        EXPECT_EQ(targetsOf(*found[i], Kind::OtherEntry), (Targets{{"ruaslintim", places[i].entry}}));
        EXPECT_EQ(found[i]->element, places[i].element);
        EXPECT_EQ(found[i]->line, places[i].line);
        EXPECT_EQ(found[i]->column, places[i].column);
    }
    EXPECT_NE(listed(report).find("warning FXML/LINTIMJAMBI.xml:5:5: record index 1: the list ruaslintim shows the "
                                  "entry BTR2"),
              std::string::npos)
        << listed(report);
}

} // namespace
} // namespace roadkiosk::testing
