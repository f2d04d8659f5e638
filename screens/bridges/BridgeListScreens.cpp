#include "screens/bridges/BridgeScreens.h"

#include "nav/ScreenNavigator.h"

#include <iterator>
#include <string>
#include <vector>

namespace roadkiosk {

namespace {

// The sections of the bridge index, six to a page, in ascending order. Only the first three
// entries lead anywhere; the others are listed for the full index and never wired.
constexpr BridgeListEntry listPage1[] = {
    {"1", "RUAS 001", "KUALA JERAMIN - PEMATANG JERAMIN", 4, "b001"},
    {"2", "RUAS 002", "PEMATANG JERAMIN - KUALA PELANGKI", 3, "b002"},
    {"3", "RUAS 003", "KUALA PELANGKI - RANTAU LENGKARA", 11, "b003"},
    {"4", "RUAS 004", "BUKIT ARUMPELA - JL. KELAMBIR", 4},
    {"5", "RUAS 005", "KELAMBIR - BUNDARAN LAWANGSA", 3},
    {"7", "RUAS 007", "BERINGSA - SIMPANG GADINGSA", 2},
};
constexpr BridgeListEntry listPage2[] = {
    {"8", "RUAS 008", "PASAR GADINGSA - TALANG PELANGKI", 8},
    {"9", "RUAS 009", "PADANG SIRANDAU - TALANG KUNDALA", 16},
    {"11", "RUAS 011", "TELUK BERINGSA - RANTAU NAROGAN", 10},
    {"12", "RUAS 012", "RANTAU NAROGAN - TANJUNG PERIUKAN", 5},
    {"13", "RUAS 013", "TANJUNG PERIUKAN - RANTAU DAMARSA", 15},
    {"14", "RUAS 014.11.K", "JL. LINGKAR DAMARSA - BATU BALIRANG", noBridgeData},
};
constexpr BridgeListEntry listPage3[] = {
    {"15", "RUAS 015", "RANTAU DAMARSA - TALANG TERANDA", 8},
    {"16", "RUAS 016", "TALANG TERANDA - JATILOR", 11},
    {"17", "RUAS 017", "JATILOR - PEMATANG SENGKILA", 6},
    {"18", "RUAS 018", "PEMATANG SENGKILA - TANJUNG KELAWIT", 6},
    {"19", "RUAS 019", "TANJUNG KELAWIT - PASAR KENDARIM", 5},
    {"21", "RUAS 021", "TELUK KUNDALA - TANJUNG BERINGSA", 21},
};
constexpr BridgeListEntry listPage4[] = {
    {"22", "RUAS 022", "TANJUNG BERINGSA - ARUMPELA", 12},
    {"23", "RUAS 023.11.K", "BATAS KOTA ARUMPELA - PASAR PELANGKI", noBridgeData},
    {"24", "RUAS 024.11.K", "JL. LINGKAR ARUMPELA - LUBUK SARANI", noBridgeData},
    {"25", "RUAS 025", "ARUMPELA - BUKIT DAMARSA", 6},
    {"26", "RUAS 026", "BUKIT DAMARSA - BALIRANG", 20},
    {"27", "RUAS 027", "TELUK RANTIKAL - TALANG PERIUKAN", 8},
};
constexpr BridgeListEntry listPage5[] = {
    {"28", "RUAS 028", "TALANG PERIUKAN - KELAWIT", 14},
    {"29", "RUAS 029", "KELAWIT - TALANG SERAWIT", 13},
    {"30", "RUAS 030", "TALANG SERAWIT - TELINGSARA", 6},
    {"31", "RUAS 031.11.K", "JL. LINGKAR PUDARAN - SIMPANG GADINGSA", noBridgeData},
    {"32", "RUAS 032", "BUKIT BELIMBIR - SUNGAI LEMBAWA", 14},
    {"33", "RUAS 033", "SUNGAI LEMBAWA - BUKIT SIRANDAU", 20},
};
constexpr BridgeListEntry listPage6[] = {
    {"34", "RUAS 034", "BUKIT SIRANDAU - BUKIT TALUPAN", 15},
    {"35", "RUAS 035", "BUKIT TALUPAN - TANJUNG DURIANTA", 9},
    {"36", "RUAS 036", "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA", 11},
    {"37", "RUAS 037", "SIMPANG PAYUNGRA - SUNGAI MEKARSA", 16},
    {"38", "RUAS 038", "SUNGAI MEKARSA - KUALA BANJIRUNA", 11},
    {"39", "RUAS 039", "LAWANGSA - SIMPANG TAMBIRA", 2},
};
constexpr BridgeListEntry listPage7[] = {
    {"40", "RUAS 040", "TAMBIRA - PASAR BERINGSA", 4},
    {"44", "RUAS 044", "SUNGAI KENDARIM - TALANG MANTIRAI", 19},
    {"45", "RUAS 045", "TALANG MANTIRAI - TALANG KEMBARA", 7},
    {"46", "RUAS 046", "TALANG KEMBARA - TALANG MERANDI", 19},
    {"47", "RUAS 047", "TALANG MERANDI - SIMPANG WANARI", 5},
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

// The controls of a list page's footer and switches; a switch where the chain ends has no control.
struct BridgeListControls {
    std::string home;
    std::string exit;
    std::string next;
    std::string previous;
};

BridgeListControls controlsOf(const BridgeListPageRow& row)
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
    const BridgeListControls controls = controlsOf(row);
    navigator.stopDisplay();
    navigator.wireClick(controls.home, homeAct());
    navigator.wireClick(controls.exit, Act::exit());
    if (!controls.next.empty())
        navigator.wireClick(controls.next, Act::navigate({std::string(row.next), {}}));
    if (!controls.previous.empty())
        navigator.wireClick(controls.previous, Act::navigate({std::string(row.previous), {}}));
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

std::string bridgeCount(const BridgeListEntry& entry)
{
    return entry.bridges ? std::to_string(*entry.bridges) + " jembatan" : "belum ada data jembatan";
}

ScreenContent bridgeListContent(const BridgeListPageRow& row)
{
    const BridgeListControls controls = controlsOf(row);
    std::vector<ContentRecord> entries;
    for (const BridgeListEntry& entry : row.entries)
        entries.push_back({{"id", idOf("BTB", entry.id)},
                           {"number", std::string(entry.number)},
                           {"name", std::string(entry.name)},
                           {"count", bridgeCount(entry)}});
    return {"BridgeListPage",
            {{"page", row.page},
             {"pageCount", static_cast<int>(std::size(listPages))},
             {"entries", std::move(entries)},
             {"range", std::string(row.range)},
             {"note", std::string(row.note)},
             {"homeId", controls.home},
             {"exitId", controls.exit},
             {"nextId", controls.next},
             {"previousId", controls.previous}}};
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
    std::vector<ContentRecord> bridges;
    for (const ListedBridge& listed : row.bridges)
        bridges.push_back({{"id", idOf("BTB", listed.bridge.text())},
                           {"number", std::string(listed.number)},
                           {"name", std::string(listed.name)}});
    return {"SectionBridgePage",
            {{"title", "JEMBATAN " + std::string(entry.number)},
             {"subtitle", std::string(entry.name) + "  ·  " + bridgeCount(entry)},
             {"note", std::string(row.note)},
             {"columns", row.columns},
             {"bridges", std::move(bridges)},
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
