/*
 * Drives the bridge screens of the kiosk and compares them with tables written out by hand. Some
 * tests show a page on a Kiosk with a fake stage, then read the wired controls, the steps taken,
 * the file reads and the photo layer. Others build the catalogue without a stage and read a page's
 * content: its entries, rows, captions and footer ids. The path under test runs from the section
 * lists to a section's bridges, on to a bridge's data sheet and its three photo pages, and back.
 */
#include "screens/bridges/BridgeScreens.h"
#include "tests/support/Kiosk.h"
#include "tests/support/ShownContent.h"

#include <gtest/gtest.h>

#include <optional>

namespace roadkiosk::testing {
namespace {

using Ids = std::vector<std::string>;

// A wired control reduced to its id and the label it leads to, which is all the page tables below
// compare.
struct WiredTarget {
    std::string control;
    std::string label; // empty for Exit
};

// Copies the navigator's controls in the order it holds them. That order is part of what the tests
// compare, so the result must not be sorted.
std::vector<WiredTarget> wiredTargets(const Kiosk& kiosk)
{
    std::vector<WiredTarget> targets;
    for (const WiredControl& w : kiosk.navigator.wiredControls())
        targets.push_back({w.controlId, w.act.target.label});
    return targets;
}

// Lets EXPECT_EQ compare whole vectors of targets; PrintTo below makes a failure list them as
// readable pairs instead of raw bytes.
bool operator==(const WiredTarget& a, const WiredTarget& b) { return a.control == b.control && a.label == b.label; }
void PrintTo(const WiredTarget& t, std::ostream* out) { *out << t.control << "->" << t.label; }

// The expected lists are complete, so an extra control fails as surely as a missing one. The pages
// chosen cover the first, a middle and the last list page, a section whose bridges can be opened
// and one whose bridges cannot.
TEST(BridgeLists, EveryPageWiresItsControlsInOrder)
{
    struct Page {
        std::string label, scene;
        std::vector<WiredTarget> wired;
    };
    const std::vector<Page> pages = {
        {"bms1", "Scene 6", {{"BTH1B", "menu"}, {"BTX1B", ""}, {"NBB1", "bms2"}, {"BTB1", "b001"}, {"BTB2", "b002"}, {"BTB3", "b003"}}},
        {"bms4", "Scene 6", {{"BTH4B", "menu"}, {"BTX4B", ""}, {"NBB4", "bms5"}, {"FBB4", "bms3"}}},
        {"bms7", "Scene 6", {{"BTH7B", "menu"}, {"BTX7B", ""}, {"FBB7", "bms6"}}},
        {"b001", "Scene 10",
         {{"BTB001001", "jb001001"}, {"BTB001002", "jb001002"}, {"BTB001003", "jb001003"}, {"BTB001006", "jb001006"},
          {"BTHB1", "menu"}, {"BTXB1", ""}, {"FB1", "bms1"}}},
        {"b003", "Scene 10", {{"BTHB3", "menu"}, {"BTXB3", ""}, {"FB3", "bms1"}}},
    };
    for (const Page& page : pages) {
        // A new kiosk for each page keeps the controls and steps of one page out of the next
        // comparison.
        Kiosk kiosk;
        kiosk.show(page.label, page.scene);
        EXPECT_EQ(wiredTargets(kiosk), page.wired) << page.label;
    }
}

// Inert entries are shown on a page but must not react to a touch, so their ids may not turn up
// among the controls wired at any catalogue position that has a setup.
TEST(BridgeLists, InertEntriesAreWiredNowhere)
{
    Ids inert = {"BTB002001", "BTB002002", "BTB002003", "BTB003001A", "BTB003002", "BTB003004", "BTB003005",
                 "BTB003006", "BTB003007", "BTB003008", "BTB003010", "BTB003011", "BTB003013", "BTB003014"};
    // Section numbers 6, 10, 20 and 41 to 43 have no entry, which is why the numbers come in
    // several runs.
    for (int n : {4, 5, 7, 8, 9})
        inert.push_back("BTB" + std::to_string(n));
    for (int n = 11; n <= 40; ++n)
        if (n != 20)
            inert.push_back("BTB" + std::to_string(n));
    for (int n = 44; n <= 47; ++n)
        inert.push_back("BTB" + std::to_string(n));
    // Guards the list itself: 5 + 29 + 4 = 38 section entries and 3 + 11 = 14 bridges. A list that
    // came out too short would let the loop below pass without checking much.
    ASSERT_EQ(inert.size(), 38u + 14u);
    Kiosk kiosk;
    // Walks the whole catalogue instead of the bridge pages alone, so an inert id wired by some
    // other screen is found too.
    for (std::size_t i = 0; i < kiosk.catalogue.size(); ++i) {
        // Only positions with a setup are entered; the others are passed over.
        if (!kiosk.catalogue.at(i).setup)
            continue;
        kiosk.navigator.enterPosition(i);
        for (const std::string& id : kiosk.wired())
            EXPECT_EQ(std::find(inert.begin(), inert.end(), id), inert.end()) << id;
    }
}

// Each tap uses the id of the page it should be on, so one wrong step leaves the later ids without
// their page and the final label wrong.
TEST(BridgeLists, SixNextTapsReachTheLastPageAndSixBackTapsReturn)
{
    Kiosk kiosk;
    kiosk.show("bms1", "Scene 6", NavMode::Stop);
    // NBB1 leads from bms1 to bms2, and so on until NBB6 reaches bms7. The way back starts at FBB7
    // and ends with FBB2, since bms1 has no back control.
    for (int n = 1; n <= 6; ++n)
        kiosk.click("NBB" + std::to_string(n));
    EXPECT_EQ(kiosk.label(), "bms7");
    for (int n = 7; n >= 2; --n)
        kiosk.click("FBB" + std::to_string(n));
    EXPECT_EQ(kiosk.label(), "bms1");
    // Also checks the detour into a section: BTB2 opens the bridges of section 002, and FB2 must
    // return to the list page it was opened from.
    kiosk.click("BTB2");
    kiosk.click("FB2");
    EXPECT_EQ(kiosk.label(), "bms1");
}

// An entry as a visitor reads it: its id, then its lines.
struct ShownEntry {
    std::string id;
    std::vector<std::string> lines;
};
bool operator==(const ShownEntry& a, const ShownEntry& b) { return a.id == b.id && a.lines == b.lines; }
void PrintTo(const ShownEntry& e, std::ostream* out)
{
    *out << e.id << ":";
    for (const std::string& line : e.lines)
        *out << " [" << line << "]";
}

// Picks the named fields out of each record, in the order given. An absent field or id becomes an
// empty string, so it shows up as a difference in the comparison instead of ending the test with
// an exception. With no field names the result carries the ids alone.
std::vector<ShownEntry> shownEntries(const std::vector<ContentRecord>& records, std::initializer_list<const char*> lines)
{
    std::vector<ShownEntry> shown;
    for (const ContentRecord& record : records) {
        ShownEntry entry{record.count("id") ? record.at("id") : "", {}};
        for (const char* line : lines)
            entry.lines.push_back(record.count(line) ? record.at(line) : "");
        shown.push_back(entry);
    }
    return shown;
}

// A page's entries as they stand on it: those that lead somewhere, as buttons, then the plain rows.
std::vector<ContentRecord> entriesThenRows(const ScreenContent& content, std::string_view buttons)
{
    // The name of the button list differs by screen: "entries" on the list pages and "bridges" on
    // a section's page. The plain rows are called "rows" on both.
    std::vector<ContentRecord> records = recordsOf(content, buttons);
    for (const ContentRecord& row : recordsOf(content, "rows"))
        records.push_back(row);
    return records;
}

// Unlike shownEntries, this throws on a record without an id, which gtest reports as a failure of
// the test.
Ids idsOf(const std::vector<ContentRecord>& records)
{
    Ids ids;
    for (const ContentRecord& record : records)
        ids.push_back(record.at("id"));
    return ids;
}

// Compares what a visitor reads on each of the seven list pages with the index written out here.
// Six pages hold six entries and the last holds five, 41 in all.
TEST(BridgeLists, PagesShowTheirSectionsRangeAndNoteAsTheIndexIsWritten)
{
    const struct {
        std::string label;
        std::vector<ShownEntry> entries;
        std::string range, note;
    } pages[] = {
        {"bms1",
         {{"BTB1", {"RUAS 001", "KUALA JERAMIN - PEMATANG JERAMIN", "4 jembatan"}},
          {"BTB2", {"RUAS 002", "PEMATANG JERAMIN - KUALA PELANGKI", "3 jembatan"}},
          {"BTB3", {"RUAS 003", "KUALA PELANGKI - RANTAU LENGKARA", "11 jembatan"}},
          {"BTB4", {"RUAS 004", "BUKIT ARUMPELA - JL. KELAMBIR", "4 jembatan"}},
          {"BTB5", {"RUAS 005", "KELAMBIR - BUNDARAN LAWANGSA", "3 jembatan"}},
          {"BTB7", {"RUAS 007", "BERINGSA - SIMPANG GADINGSA", "2 jembatan"}}},
         "RUAS 001 - 007", "Sentuh ruas untuk melihat daftar jembatannya."},
        {"bms2",
         {{"BTB8", {"RUAS 008", "PASAR GADINGSA - TALANG PELANGKI", "8 jembatan"}},
          {"BTB9", {"RUAS 009", "PADANG SIRANDAU - TALANG KUNDALA", "16 jembatan"}},
          {"BTB11", {"RUAS 011", "TELUK BERINGSA - RANTAU NAROGAN", "10 jembatan"}},
          {"BTB12", {"RUAS 012", "RANTAU NAROGAN - TANJUNG PERIUKAN", "5 jembatan"}},
          {"BTB13", {"RUAS 013", "TANJUNG PERIUKAN - RANTAU DAMARSA", "15 jembatan"}},
          {"BTB14", {"RUAS 014.11.K", "JL. LINGKAR DAMARSA - BATU BALIRANG", "belum ada data jembatan"}}},
         "RUAS 008 - 014", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
        {"bms3",
         {{"BTB15", {"RUAS 015", "RANTAU DAMARSA - TALANG TERANDA", "8 jembatan"}},
          {"BTB16", {"RUAS 016", "TALANG TERANDA - JATILOR", "11 jembatan"}},
          {"BTB17", {"RUAS 017", "JATILOR - PEMATANG SENGKILA", "6 jembatan"}},
          {"BTB18", {"RUAS 018", "PEMATANG SENGKILA - TANJUNG KELAWIT", "6 jembatan"}},
          {"BTB19", {"RUAS 019", "TANJUNG KELAWIT - PASAR KENDARIM", "5 jembatan"}},
          {"BTB21", {"RUAS 021", "TELUK KUNDALA - TANJUNG BERINGSA", "21 jembatan"}}},
         "RUAS 015 - 021", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
        {"bms4",
         {{"BTB22", {"RUAS 022", "TANJUNG BERINGSA - ARUMPELA", "12 jembatan"}},
          {"BTB23", {"RUAS 023.11.K", "BATAS KOTA ARUMPELA - PASAR PELANGKI", "belum ada data jembatan"}},
          {"BTB24", {"RUAS 024.11.K", "JL. LINGKAR ARUMPELA - LUBUK SARANI", "belum ada data jembatan"}},
          {"BTB25", {"RUAS 025", "ARUMPELA - BUKIT DAMARSA", "6 jembatan"}},
          {"BTB26", {"RUAS 026", "BUKIT DAMARSA - BALIRANG", "20 jembatan"}},
          {"BTB27", {"RUAS 027", "TELUK RANTIKAL - TALANG PERIUKAN", "8 jembatan"}}},
         "RUAS 022 - 027", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
        {"bms5",
         {{"BTB28", {"RUAS 028", "TALANG PERIUKAN - KELAWIT", "14 jembatan"}},
          {"BTB29", {"RUAS 029", "KELAWIT - TALANG SERAWIT", "13 jembatan"}},
          {"BTB30", {"RUAS 030", "TALANG SERAWIT - TELINGSARA", "6 jembatan"}},
          {"BTB31", {"RUAS 031.11.K", "JL. LINGKAR PUDARAN - SIMPANG GADINGSA", "belum ada data jembatan"}},
          {"BTB32", {"RUAS 032", "BUKIT BELIMBIR - SUNGAI LEMBAWA", "14 jembatan"}},
          {"BTB33", {"RUAS 033", "SUNGAI LEMBAWA - BUKIT SIRANDAU", "20 jembatan"}}},
         "RUAS 028 - 033", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
        {"bms6",
         {{"BTB34", {"RUAS 034", "BUKIT SIRANDAU - BUKIT TALUPAN", "15 jembatan"}},
          {"BTB35", {"RUAS 035", "BUKIT TALUPAN - TANJUNG DURIANTA", "9 jembatan"}},
          {"BTB36", {"RUAS 036", "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA", "11 jembatan"}},
          {"BTB37", {"RUAS 037", "SIMPANG PAYUNGRA - SUNGAI MEKARSA", "16 jembatan"}},
          {"BTB38", {"RUAS 038", "SUNGAI MEKARSA - KUALA BANJIRUNA", "11 jembatan"}},
          {"BTB39", {"RUAS 039", "LAWANGSA - SIMPANG TAMBIRA", "2 jembatan"}}},
         "RUAS 034 - 039", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
        {"bms7",
         {{"BTB40", {"RUAS 040", "TAMBIRA - PASAR BERINGSA", "4 jembatan"}},
          {"BTB44", {"RUAS 044", "SUNGAI KENDARIM - TALANG MANTIRAI", "19 jembatan"}},
          {"BTB45", {"RUAS 045", "TALANG MANTIRAI - TALANG KEMBARA", "7 jembatan"}},
          {"BTB46", {"RUAS 046", "TALANG KEMBARA - TALANG MERANDI", "19 jembatan"}},
          {"BTB47", {"RUAS 047", "TALANG MERANDI - SIMPANG WANARI", "5 jembatan"}}},
         "RUAS 040 - 047", "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1."},
    };
    // The content is only read, so one catalogue serves all the pages.
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& page : pages) {
        const ScreenContent content = contentOf(catalogue, page.label);
        EXPECT_EQ(content.component, "BridgeListPage");
        // Buttons and rows are joined before comparing, so the table can keep the order of the
        // index. On bms1 that means BTB1 to BTB3 as buttons, followed by BTB4, BTB5 and BTB7 as
        // rows.
        EXPECT_EQ(shownEntries(entriesThenRows(content, "entries"), {"number", "name", "count"}), page.entries)
            << page.label;
        // Only the three that lead to a section's bridges are buttons; the others are plain rows.
        EXPECT_EQ(idsOf(recordsOf(content, "entries")), page.label == "bms1" ? (Ids{"BTB1", "BTB2", "BTB3"}) : Ids{})
            << page.label;
        EXPECT_EQ(textOf(content, "range"), page.range) << page.label;
        EXPECT_EQ(textOf(content, "note"), page.note) << page.label;
    }
}

// Collects the entry ids over all seven pages and compares them as one sequence, so an entry that
// is lost, placed twice or moved to another page's range is noticed.
TEST(BridgeLists, TheSevenPagesPlaceTheThreeWiredAndTheThirtyEightInertSectionEntries)
{
    Ids placed;
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (int n = 1; n <= 7; ++n) {
        const ScreenContent content = contentOf(catalogue, "bms" + std::to_string(n));
        // The footer ids follow from the page number: page 4 has BTH4B, BTX4B, NBB4 and FBB4.
        EXPECT_EQ(textOf(content, "homeId"), "BTH" + std::to_string(n) + "B");
        EXPECT_EQ(textOf(content, "exitId"), "BTX" + std::to_string(n) + "B");
        // The ends of the row of pages have an empty id in place of a control: no next on bms7 and
        // no previous on bms1.
        EXPECT_EQ(textOf(content, "nextId"), n < 7 ? "NBB" + std::to_string(n) : "");
        EXPECT_EQ(textOf(content, "previousId"), n > 1 ? "FBB" + std::to_string(n) : "");
        for (const ShownEntry& entry : shownEntries(entriesThenRows(content, "entries"), {}))
            placed.push_back(entry.id);
    }
    // Eight ids here, then 29 and 4 from the loops, give 41: the 3 wired entries and the 38 inert
    // ones.
    Ids expected = {"BTB1", "BTB2", "BTB3", "BTB4", "BTB5", "BTB7", "BTB8", "BTB9"};
    for (int n = 11; n <= 40; ++n)
        if (n != 20)
            expected.push_back("BTB" + std::to_string(n));
    for (int n = 44; n <= 47; ++n)
        expected.push_back("BTB" + std::to_string(n));
    EXPECT_EQ(placed, expected);
}

// Covers the three sections that have a bridge list. Only section 001 has bridges that open a data
// sheet, and its note invites a touch; the notes of the other two say that the detailed data is
// not yet available.
TEST(SectionBridgePages, EachShowsItsSectionAndListsItsBridgesInTheFilesOrder)
{
    const struct {
        std::string label, title, subtitle, note;
        // The lists of four and three bridges stand in one column, the list of eleven in two.
        int columns;
        std::vector<ShownEntry> bridges;
        Ids footer; // back, home, exit
    } pages[] = {
        {"b001", "JEMBATAN RUAS 001", "KUALA JERAMIN - PEMATANG JERAMIN  ·  4 jembatan",
         "Sentuh jembatan untuk melihat data dan fotonya.", 1,
         {{"BTB001001", {"15.001.001.0", "ANAK SUNGAI LUBAWAN"}},
          {"BTB001002", {"15.001.002.0", "KALI TAPELUNA"}},
          {"BTB001003", {"15.001.003.0", "AIR BAMO"}},
          {"BTB001006", {"15.001.006.0", "SUNGAI MEJEJIH"}}},
         {"FB1", "BTHB1", "BTXB1"}},
        {"b002", "JEMBATAN RUAS 002", "PEMATANG JERAMIN - KUALA PELANGKI  ·  3 jembatan",
         "Data rinci jembatan ruas ini belum tersedia.", 1,
         {{"BTB002001", {"15.002.001.0", "SUNGAI PORIMPUS"}},
          {"BTB002002", {"15.002.002.0", "ANAK SUNGAI DIPAMBE"}},
          {"BTB002003", {"15.002.003.0", "ANAK SUNGAI GUMUMMUH"}}},
         {"FB2", "BTHB2", "BTXB2"}},
        {"b003", "JEMBATAN RUAS 003", "KUALA PELANGKI - RANTAU LENGKARA  ·  11 jembatan",
         "Data rinci jembatan ruas ini belum tersedia.", 2,
         {{"BTB003001A", {"15.003.001A.0", "KALI JERAMIN"}},
          {"BTB003002", {"15.003.002.0", "BATANG MEKARSA"}},
          {"BTB003004", {"15.003.004.0", "AIR BAPAK"}},
          {"BTB003005", {"15.003.005.0", "ANAK SUNGAI MENBUR"}},
          {"BTB003006", {"15.003.006.0", "AIR LUMTON"}},
          {"BTB003007", {"15.003.007.0", "AIR RIKUMTAS"}},
          {"BTB003008", {"15.003.008.0", "KALI TIRGEPIH"}},
          {"BTB003010", {"15.003.010.0", "BATANG GAGAMKUK"}},
          {"BTB003011", {"15.003.011.0", "AIR CEMPALA"}},
          {"BTB003013", {"15.003.013.0", "KALI SEMKUT"}},
          {"BTB003014", {"15.003.014.0", "BATANG REPEWIH"}}},
         {"FB3", "BTHB3", "BTXB3"}},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& page : pages) {
        const ScreenContent content = contentOf(catalogue, page.label);
        EXPECT_EQ(content.component, "SectionBridgePage");
        EXPECT_EQ(textOf(content, "title"), page.title);
        EXPECT_EQ(textOf(content, "subtitle"), page.subtitle);
        EXPECT_EQ(textOf(content, "note"), page.note);
        EXPECT_EQ(propertyOf<int>(content, "columns"), page.columns) << page.label;
        EXPECT_EQ(shownEntries(entriesThenRows(content, "bridges"), {"number", "name"}), page.bridges) << page.label;
        // Bridges without data sheets are plain rows.
        EXPECT_EQ(recordsOf(content, page.label == "b001" ? "rows" : "bridges").size(), 0u) << page.label;
        EXPECT_EQ((Ids{textOf(content, "backId"), textOf(content, "homeId"), textOf(content, "exitId")}), page.footer);
    }
}

// Follows one data sheet from its first step to its controls. Bridge 001006 is a telling case,
// because its number and its place among the records differ.
TEST(BridgeInfoScreens, BindTheirNineteenFieldsAtTheirRecordIndex)
{
    Kiosk kiosk;
    kiosk.show("jb001006", "Scene 16");
    // The settings for this field must come before anything else the screen does.
    EXPECT_EQ(kiosk.stage.steps.front(), "settings TKA001006");
    const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
    // One read serves all the fields. The ASSERT also keeps loads[0] below in range.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].filePath, "FXML/DATAJEMBATAN.xml");
    Ids ids;
    for (const FieldBinding& binding : loads[0].bindings) {
        ids.push_back(binding.fieldId);
        // The index counts records from 0 and is not the bridge's number: 001006 is the fourth
        // bridge of its section, after 001001, 001002 and 001003, so its index is 3.
        EXPECT_EQ(binding.recordIndex, 3u);
        // These two elements must stay unbound; the screen has no field for them.
        EXPECT_NE(binding.element, "namaruasjbt");
        EXPECT_NE(binding.element, "aadtjbt");
    }
    // The order of the ids counts as well, since the vectors are compared element by element.
    EXPECT_EQ(ids, (Ids{"N001006", "NJ001006", "KMJ001006", "BA001006", "BAT001006", "PJ001006", "LJB001006",
                        "B001006", "LJ001006", "CD001006", "ST001006", "TKA001006", "TKB001006", "INS001006",
                        "KBA001006", "KL001006", "KBB001006", "KDAS001006", "KJ001006"}));
    EXPECT_EQ(wiredTargets(kiosk), (std::vector<WiredTarget>{{"BTFT16001006", "fta001006"}, {"BTH001006", "menu"},
                                                             {"BTX001006", ""}, {"F001006", "b001"}}));
}

// Fixes the order of steps on page a and contrasts it with page c, which neither reads a file nor
// wires footer controls.
TEST(BridgePhotoPages, PageAStartsItsLoadAndWiresTwoControlsBeforeItPlacesItsPhotos)
{
    Kiosk kiosk;
    kiosk.show("fta001002", "Scene 17");
    // The read is started before the pictures are placed, and the two footer controls are wired
    // ahead of them. The two switches to the other photo pages come last.
    EXPECT_EQ(kiosk.stage.steps,
              (Ids{"stop", "read FXML/DATAJEMBATAN.xml", "wire BTIN17001002", "wire BTX17001002",
                   "picture FOTO JBT/001/AW 15.001.002.JPG", "picture FOTO JBT/001/AK 15.001.002.JPG",
                   "wire NA2001002", "wire NA3001002"}));
    EXPECT_EQ(kiosk.navigator.loadsReading().at(0).bindings.at(0).recordIndex, 1u);
    kiosk.show("ftc001002", "Scene 17");
    // The expected list holds page c's steps alone, so what the stage recorded for page a must be
    // gone by now.
    EXPECT_EQ(kiosk.stage.steps, (Ids{"stop", "picture FOTO JBT/001/TAKR 15.001.002.JPG",
                                      "picture FOTO JBT/001/TAKK 15.001.002.JPG", "wire NC1001002", "wire NC2001002"}));
}

// Runs all twelve photo pages, three for each of four bridges, through the stage and checks path,
// position, scale and record index of what they place.
TEST(BridgePhotoPages, EachPagePlacesItsTwoPhotosAndPageAReadsItsBridgesRecord)
{
    // The twelve pages as their table is written; page a alone reads the bridge file.
    const struct {
        std::string label;
        // Absent on pages b and c, which read no file. On page a it is the record's position in
        // the file, so bridge 001006 has 3 here as on its data sheet.
        std::optional<std::size_t> recordIndex;
        std::string upper, lower;
    } pages[] = {
        {"fta001001", 0, "FOTO JBT/001/AW 15.001.001.JPG", "FOTO JBT/001/AK 15.001.001.JPG"},
        {"ftb001001", std::nullopt, "FOTO JBT/001/TKR 15.001.001.JPG", "FOTO JBT/001/TKK 15.001.001.JPG"},
        {"ftc001001", std::nullopt, "FOTO JBT/001/TAKR 15.001.001.JPG", "FOTO JBT/001/TAKK 15.001.001.JPG"},
        {"fta001002", 1, "FOTO JBT/001/AW 15.001.002.JPG", "FOTO JBT/001/AK 15.001.002.JPG"},
        {"ftb001002", std::nullopt, "FOTO JBT/001/TKR 15.001.002.JPG", "FOTO JBT/001/TKK 15.001.002.JPG"},
        {"ftc001002", std::nullopt, "FOTO JBT/001/TAKR 15.001.002.JPG", "FOTO JBT/001/TAKK 15.001.002.JPG"},
        {"fta001003", 2, "FOTO JBT/001/AW 15.001.003.JPG", "FOTO JBT/001/AK 15.001.003.JPG"},
        {"ftb001003", std::nullopt, "FOTO JBT/001/TKR 15.001.003.JPG", "FOTO JBT/001/TKK 15.001.003.JPG"},
        {"ftc001003", std::nullopt, "FOTO JBT/001/TAKR 15.001.003.JPG", "FOTO JBT/001/TAKK 15.001.003.JPG"},
        {"fta001006", 3, "FOTO JBT/001/AW 15.001.006.JPG", "FOTO JBT/001/AK 15.001.006.JPG"},
        {"ftb001006", std::nullopt, "FOTO JBT/001/TKR 15.001.006.JPG", "FOTO JBT/001/TKK 15.001.006.JPG"},
        {"ftc001006", std::nullopt, "FOTO JBT/001/TAKR 15.001.006.JPG", "FOTO JBT/001/TAKK 15.001.006.JPG"},
    };
    for (const auto& page : pages) {
        Kiosk kiosk;
        kiosk.show(page.label, "Scene 17");
        // The label is checked first, so that a page that was not reached is not mistaken for one
        // with wrong photos.
        ASSERT_EQ(kiosk.label(), page.label);
        // Exactly two photos, with the upper one placed first; the two lines below index the layer
        // on that condition.
        ASSERT_EQ(kiosk.stage.layer.size(), 2u) << page.label;
        const std::string upper = kiosk.stage.layer[0].path, lower = kiosk.stage.layer[1].path;
        EXPECT_EQ(upper, page.upper);
        EXPECT_EQ(lower, page.lower);
        for (const FakeStage::Picture& photo : kiosk.stage.layer) {
            // Both photos share the left edge and the scale and differ only in their height on the
            // screen, which is checked after the loop.
            EXPECT_EQ(photo.x, 250) << photo.path;
            EXPECT_EQ(photo.scale, 1.45) << photo.path;
        }
        EXPECT_EQ(kiosk.stage.layer[0].y, 530);
        EXPECT_EQ(kiosk.stage.layer[1].y, 1120);
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        // Pages b and c must not have started a read, and the checks on bindings after this do not
        // apply to them.
        if (!page.recordIndex) {
            EXPECT_TRUE(loads.empty()) << page.label;
            continue;
        }
        ASSERT_EQ(loads.size(), 1u) << page.label;
        EXPECT_EQ(loads[0].filePath, "FXML/DATAJEMBATAN.xml");
        // Page a fills two fields, and both must come from the same record, or the number of one
        // bridge would stand beside the name of another.
        ASSERT_EQ(loads[0].bindings.size(), 2u);
        for (const FieldBinding& binding : loads[0].bindings)
            EXPECT_EQ(binding.recordIndex, *page.recordIndex) << binding.fieldId;
    }
}

// One page of each kind stands for the rest. Tabs are numbered from 0, and each page offers a
// switch to the two tabs it is not on.
TEST(BridgePhotoPages, PageAAloneHasAFooterAndEveryPageSwitchesToTheOtherTwoByTheirTabs)
{
    const struct {
        std::string label, upperView, lowerView, tabCaption;
        int tab;
        // The digit after the two letters of a switch id is the target tab plus one: NA2001003
        // goes to tab 1, NB1001003 to tab 0 and NB3001003 to tab 2.
        std::vector<ShownEntry> switches; // id: caption, tab
        // Pages b and c have empty ids here, so a visitor gets back or exits from page a.
        Ids footer;                       // back, exit
        bool hint;                        // where the footer has no controls
    } pages[] = {
        {"fta001003", "AWAL JEMBATAN", "AKHIR JEMBATAN", "AWAL / AKHIR", 0,
         {{"NA2001003", {"TEPI KIRI / KANAN", "1"}}, {"NA3001003", {"TAMPAK KIRI / KANAN", "2"}}},
         {"BTIN17001003", "BTX17001003"}, false},
        {"ftb001003", "TEPI KIRI", "TEPI KANAN", "TEPI KIRI / KANAN", 1,
         {{"NB1001003", {"AWAL / AKHIR", "0"}}, {"NB3001003", {"TAMPAK KIRI / KANAN", "2"}}}, {"", ""}, true},
        {"ftc001006", "TAMPAK KIRI", "TAMPAK KANAN", "TAMPAK KIRI / KANAN", 2,
         {{"NC1001006", {"AWAL / AKHIR", "0"}}, {"NC2001006", {"TEPI KIRI / KANAN", "1"}}}, {"", ""}, true},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& page : pages) {
        const ScreenContent content = contentOf(catalogue, page.label);
        EXPECT_EQ(content.component, "BridgePhotoPage");
        // Each frame lies where its photo is placed, as large as a 400 x 300 photo at 1.45.
        EXPECT_EQ(recordsOf(content, "pictures"),
                  (std::vector<ContentRecord>{
                      {{"x", "250"}, {"y", "530"}, {"width", "580"}, {"height", "435"}, {"view", page.upperView}},
                      {{"x", "250"}, {"y", "1120"}, {"width", "580"}, {"height", "435"}, {"view", page.lowerView}}}))
            << page.label;
        EXPECT_EQ(textOf(content, "tabCaption"), page.tabCaption);
        EXPECT_EQ(propertyOf<int>(content, "tab"), page.tab) << page.label;
        EXPECT_EQ(shownEntries(recordsOf(content, "switches"), {"caption", "tab"}), page.switches) << page.label;
        EXPECT_EQ((Ids{textOf(content, "backId"), textOf(content, "exitId")}), page.footer);
        EXPECT_EQ(!textOf(content, "hint").empty(), page.hint) << page.label;
    }
}

// Goes round the three photo pages once, starting from the data sheet, and counts photos and reads
// on the way.
TEST(BridgePhotoPages, AToBToCToANeverShowsMoreThanTwoPhotosAndPageALoadsAgain)
{
    Kiosk kiosk;
    kiosk.show("jb001001", "Scene 16");
    kiosk.click("BTFT16001001");
    ASSERT_EQ(kiosk.label(), "fta001001");
    // NA2 leads from page a to b, NB3 from b to c and NC1 from c back to a.
    for (const std::string control : {"NA2001001", "NB3001001", "NC1001001"}) {
        EXPECT_LE(kiosk.stage.layer.size(), 2u);
        kiosk.click(control);
        // A page has to take away its predecessor's photos when it puts down its own; otherwise
        // the layer would hold four after the first tap.
        EXPECT_EQ(kiosk.stage.layer.size(), 2u) << control;
    }
    EXPECT_EQ(kiosk.label(), "fta001001");
    // Pages b and c add no reads, and coming back to page a starts a new one instead of reusing
    // the first.
    EXPECT_EQ(kiosk.stage.reads.size(), 3u) << "the data sheet and page a twice";
    // The reads stay open until the test finishes them with this text. Its single record has index
    // 0, the one that bridge 001001 reads.
    kiosk.stage.finishReads({{"FXML/DATAJEMBATAN.xml", "<d><inforuas><nomorjbt>15.001.001.0</nomorjbt><namajbt>X</namajbt></inforuas></d>"}});
    // The number and the name reach the fields of the page now shown, although that page was
    // entered twice.
    EXPECT_EQ(kiosk.stage.fields["N17001001"], "15.001.001.0");
    EXPECT_EQ(kiosk.stage.fields["NJ17001001"], "X");

    kiosk.click("BTX17001001");
    EXPECT_TRUE(kiosk.stage.ended);
    // Exit ends the show without clearing the layer, so the last two photos are still in place.
    EXPECT_EQ(kiosk.stage.layer.size(), 2u);
}

// The counterpart to exit: when a visitor goes back to the data sheet, the photos must not stay on
// top of it.
TEST(BridgePhotoPages, TheWayBackToTheDataSheetRemovesThePhotos)
{
    Kiosk kiosk;
    kiosk.show("fta001003", "Scene 17");
    kiosk.click("BTIN17001003");
    EXPECT_EQ(kiosk.label(), "jb001003");
    EXPECT_TRUE(kiosk.stage.layer.empty());
}

} // namespace
} // namespace roadkiosk::testing
