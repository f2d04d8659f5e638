#include "screens/bridges/BridgeScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ListPageControls.h"
#include "screens/menu/MenuScreens.h"

#include <iterator>
#include <string>
#include <vector>

namespace roadkiosk {

namespace {

// The sections of the bridge index, six to a page, in ascending order. Only the first three
// entries lead anywhere; the others are listed for the full index and never wired. Each is named
// as its corridor list entry names it.
constexpr BridgeListEntry listPage1[] = {
    {"1", "001", 4, "b001"},
    {"2", "002", 3, "b002"},
    {"3", "003", 11, "b003"},
    {"4", "004", 4},
    {"5", "005", 3},
    {"7", "007", 2},
};
constexpr BridgeListEntry listPage2[] = {
    {"8", "008", 8},
    {"9", "009", 16},
    {"11", "011", 10},
    {"12", "012", 5},
    {"13", "013", 15},
    {"14", "01411", noBridgeData},
};
constexpr BridgeListEntry listPage3[] = {
    {"15", "015", 8},
    {"16", "016", 11},
    {"17", "017", 6},
    {"18", "018", 6},
    {"19", "019", 5},
    {"21", "021", 21},
};
constexpr BridgeListEntry listPage4[] = {
    {"22", "022", 12},
    {"23", "02311", noBridgeData},
    {"24", "02411", noBridgeData},
    {"25", "025", 6},
    {"26", "026", 20},
    {"27", "027", 8},
};
constexpr BridgeListEntry listPage5[] = {
    {"28", "028", 14},
    {"29", "029", 13},
    {"30", "030", 6},
    {"31", "03111", noBridgeData},
    {"32", "032", 14},
    {"33", "033", 20},
};
constexpr BridgeListEntry listPage6[] = {
    {"34", "034", 15},
    {"35", "035", 9},
    {"36", "036", 11},
    {"37", "037", 16},
    {"38", "038", 11},
    {"39", "039", 2},
};
constexpr BridgeListEntry listPage7[] = {
    {"40", "040", 4},
    {"44", "044", 19},
    {"45", "045", 7},
    {"46", "046", 19},
    {"47", "047", 5},
};

// Only page 1's sections open a bridge list; the other pages say where to go.
constexpr std::string_view touchNote = "Sentuh ruas untuk melihat daftar jembatannya.";
constexpr std::string_view elsewhereNote = "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.";

constexpr BridgeListPageRow listPages[] = {
    {1, "bms1", "bms2", "", listPage1, "RUAS 001 - 007", touchNote},
    {2, "bms2", "bms3", "bms1", listPage2, "RUAS 008 - 014", elsewhereNote},
    {3, "bms3", "bms4", "bms2", listPage3, "RUAS 015 - 021", elsewhereNote},
    {4, "bms4", "bms5", "bms3", listPage4, "RUAS 022 - 027", elsewhereNote},
    {5, "bms5", "bms6", "bms4", listPage5, "RUAS 028 - 033", elsewhereNote},
    {6, "bms6", "bms7", "bms5", listPage6, "RUAS 034 - 039", elsewhereNote},
    {7, "bms7", "", "bms6", listPage7, "RUAS 040 - 047", elsewhereNote},
};

// In the order of the bridge file. Section 001's bridges have data sheets; its list skips the
// bridge numbers 004 and 005, as the bridge file does.
constexpr ListedBridge section001Bridges[] = {
    {"001001", "15.001.001.0", "ANAK SUNGAI LUBAWAN"},
    {"001002", "15.001.002.0", "KALI TAPELUNA"},
    {"001003", "15.001.003.0", "AIR BAMO"},
    {"001006", "15.001.006.0", "SUNGAI MEJEJIH"},
};
constexpr ListedBridge section002Bridges[] = {
    {"002001", "15.002.001.0", "SUNGAI PORIMPUS"},
    {"002002", "15.002.002.0", "ANAK SUNGAI DIPAMBE"},
    {"002003", "15.002.003.0", "ANAK SUNGAI GUMUMMUH"},
};
constexpr ListedBridge section003Bridges[] = {
    {"003001A", "15.003.001A.0", "KALI JERAMIN"},
    {"003002", "15.003.002.0", "BATANG MEKARSA"},
    {"003004", "15.003.004.0", "AIR BAPAK"},
    {"003005", "15.003.005.0", "ANAK SUNGAI MENBUR"},
    {"003006", "15.003.006.0", "AIR LUMTON"},
    {"003007", "15.003.007.0", "AIR RIKUMTAS"},
    {"003008", "15.003.008.0", "KALI TIRGEPIH"},
    {"003010", "15.003.010.0", "BATANG GAGAMKUK"},
    {"003011", "15.003.011.0", "AIR CEMPALA"},
    {"003013", "15.003.013.0", "KALI SEMKUT"},
    {"003014", "15.003.014.0", "BATANG REPEWIH"},
};

constexpr std::string_view noDetailNote = "Data rinci jembatan ruas ini belum tersedia.";

constexpr SectionBridgePageRow sectionPages[] = {
    {1, "b001", section001Bridges, true, 1, "Sentuh jembatan untuk melihat data dan fotonya."},
    {2, "b002", section002Bridges, false, 1, noDetailNote},
    {3, "b003", section003Bridges, false, 2, noDetailNote},
};

// The page's controls as this family names them: "BTH3B", "BTX3B", "NBB3", "FBB3"; none for a switch
// where the chain ends.
ListPageControls controlsOf(const BridgeListPageRow& row)
{
    const std::string n = std::to_string(row.page);
    return {"BTH" + n + "B", "BTX" + n + "B", row.next.empty() ? "" : "NBB" + n, row.previous.empty() ? "" : "FBB" + n};
}

// The controls of a section bridge page's footer.
struct SectionBridgeControls {
    std::string back;
    std::string home;
    std::string exit;
};

SectionBridgeControls controlsOf(const SectionBridgePageRow& row)
{
    const std::string k = std::to_string(row.page);
    return {"FB" + k, "BTHB" + k, "BTXB" + k};
}

void setupBridgeListPage(ScreenNavigator& navigator, const BridgeListPageRow& row)
{
    wireListPage(navigator, controlsOf(row), row.next, row.previous);
    for (const BridgeListEntry& entry : row.entries)
        if (!entry.target.empty())
            navigator.wireClick(idOf("BTB", entry.id), Act::navigate(sectionBridgePage(entry.target)));
}

void setupSectionBridgePage(ScreenNavigator& navigator, const SectionBridgePageRow& row)
{
    const SectionBridgeControls controls = controlsOf(row);
    navigator.stopDisplay();
    if (row.wired)
        for (const ListedBridge& listed : row.bridges)
            navigator.wireClick(idOf("BTB", listed.bridge.text()), Act::navigate(bridgeInfoScreen(listed.bridge)));
    navigator.wireClick(controls.home, homeAct());
    navigator.wireClick(controls.exit, Act::exit());
    navigator.wireClick(controls.back, Act::navigate(bridgeListPage("bms1")));
}

// The index numbers a section as its data sheet does, without the closing dot: "RUAS 001", and a
// section inside a city with its city number after it: "RUAS 014.11.K".
std::string sectionNumber(const BridgeListEntry& entry)
{
    const std::string_view code = entry.section.text();
    std::string number = "RUAS ";
    number += code.substr(0, 3);
    if (code.size() > 3) {
        number += '.';
        number += code.substr(3);
        number += ".K";
    }
    return number;
}

// The corridor list page that lists the section names it; an unlisted one stays unnamed.
std::string sectionName(const BridgeListEntry& entry)
{
    const CorridorEntry* listed = corridorEntryOf(entry.section);
    return listed ? std::string(listed->name) : std::string();
}

std::string bridgeCount(const BridgeListEntry& entry)
{
    return entry.bridges ? std::to_string(*entry.bridges) + " jembatan" : "belum ada data jembatan";
}

// The entries that lead somewhere come first on every page, so a page shows its buttons and then
// its plain rows in the index's order.
constexpr bool leadingEntriesComeFirst()
{
    for (const BridgeListPageRow& page : listPages) {
        bool inertSeen = false;
        for (const BridgeListEntry& entry : page.entries) {
            if (!entry.target.empty() && inertSeen)
                return false;
            inertSeen = inertSeen || entry.target.empty();
        }
    }
    return true;
}
static_assert(leadingEntriesComeFirst());

ScreenContent bridgeListContent(const BridgeListPageRow& row)
{
    // An entry that leads nowhere is a plain row: it neither looks nor acts like a button.
    // Each row says where the details are; a screen reader reads it with the row.
    std::vector<ContentRecord> entries, rows;
    for (const BridgeListEntry& entry : row.entries)
        (entry.target.empty() ? rows : entries)
            .push_back({{"id", idOf("BTB", entry.id)},
                        {"number", sectionNumber(entry)},
                        {"name", sectionName(entry)},
                        {"count", bridgeCount(entry)},
                        {"note", std::string(entry.target.empty() ? elsewhereNote : touchNote)}});
    ScreenContent content{"BridgeListPage",
                          {{"page", row.page},
                           {"pageCount", static_cast<int>(std::size(listPages))},
                           {"entries", std::move(entries)},
                           {"rows", std::move(rows)},
                           {"range", std::string(row.range)},
                           {"note", std::string(row.note)}}};
    appendControlIds(content.properties, controlsOf(row));
    return content;
}

// The list entry that leads to a section bridge page names its section and counts its bridges.
constexpr const BridgeListEntry* entryLeadingTo(std::string_view label)
{
    for (const BridgeListPageRow& page : listPages)
        for (const BridgeListEntry& entry : page.entries)
            if (entry.target == label)
                return &entry;
    return nullptr;
}

constexpr bool everySectionPageIsLedTo()
{
    for (const SectionBridgePageRow& row : sectionPages)
        if (!entryLeadingTo(row.label))
            return false;
    return true;
}
static_assert(everySectionPageIsLedTo(), "a section bridge page takes its name and count from its list entry");

ScreenContent sectionBridgeContent(const SectionBridgePageRow& row)
{
    const SectionBridgeControls controls = controlsOf(row);
    const BridgeListEntry& entry = *entryLeadingTo(row.label);
    // A page without data sheets lists its bridges as plain rows.
    std::vector<ContentRecord> bridges;
    for (const ListedBridge& listed : row.bridges)
        bridges.push_back({{"id", idOf("BTB", listed.bridge.text())},
                           {"number", std::string(listed.number)},
                           {"name", std::string(listed.name)},
                           {"note", std::string(row.note)}});
    return {"SectionBridgePage",
            {{"title", "JEMBATAN " + sectionNumber(entry)},
             {"subtitle", sectionName(entry) + "  ·  " + bridgeCount(entry)},
             {"note", std::string(row.note)},
             {"columns", row.columns},
             {"bridges", row.wired ? bridges : std::vector<ContentRecord>{}},
             {"rows", row.wired ? std::vector<ContentRecord>{} : bridges},
             {"backId", controls.back},
             {"homeId", controls.home},
             {"exitId", controls.exit}}};
}

} // namespace

std::span<const BridgeListPageRow> bridgeListPages() { return listPages; }
std::span<const SectionBridgePageRow> sectionBridgePages() { return sectionPages; }

void appendBridgeListPages(ScreenCatalogue& catalogue)
{
    for (const BridgeListPageRow& row : listPages)
        catalogue.append({std::string(scenes::bridgeList), std::string(row.label), bridgeListContent(row),
                          [&row](ScreenNavigator& navigator) { setupBridgeListPage(navigator, row); }});
}

void appendSectionBridgePages(ScreenCatalogue& catalogue)
{
    for (const SectionBridgePageRow& row : sectionPages)
        catalogue.append({std::string(scenes::sectionBridges), std::string(row.label),
                          sectionBridgeContent(row),
                          [&row](ScreenNavigator& navigator) { setupSectionBridgePage(navigator, row); }});
}

} // namespace roadkiosk
