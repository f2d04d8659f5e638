#include "screens/bridges/BridgeScreens.h"

#include "screens/bridges/BridgeControls.h"
#include "screens/bridges/Bridges.h"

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
    {"001", 4, "b001"},
    {"002", 3, "b002"},
    {"003", 11, "b003"},
    {"004", 4},
    {"005", 3},
    {"007", 2},
};
constexpr BridgeListEntry listPage2[] = {
    {"008", 8},
    {"009", 16},
    {"011", 10},
    {"012", 5},
    {"013", 15},
    {"01411", noBridgeData},
};
constexpr BridgeListEntry listPage3[] = {
    {"015", 8},
    {"016", 11},
    {"017", 6},
    {"018", 6},
    {"019", 5},
    {"021", 21},
};
constexpr BridgeListEntry listPage4[] = {
    {"022", 12},
    {"02311", noBridgeData},
    {"02411", noBridgeData},
    {"025", 6},
    {"026", 20},
    {"027", 8},
};
constexpr BridgeListEntry listPage5[] = {
    {"028", 14},
    {"029", 13},
    {"030", 6},
    {"03111", noBridgeData},
    {"032", 14},
    {"033", 20},
};
constexpr BridgeListEntry listPage6[] = {
    {"034", 15},
    {"035", 9},
    {"036", 11},
    {"037", 16},
    {"038", 11},
    {"039", 2},
};
constexpr BridgeListEntry listPage7[] = {
    {"040", 4},
    {"044", 19},
    {"045", 7},
    {"046", 19},
    {"047", 5},
};

// Only page 1's sections open a bridge list; the other pages say where to go.
constexpr std::string_view touchNote = "Sentuh ruas untuk melihat daftar jembatannya.";
constexpr std::string_view elsewhereNote = "Daftar rinci jembatan ada untuk ruas 001 - 003 di halaman 1.";

constexpr BridgeListPageRow listPages[] = {
    {1, "bms1", "bms2", "", listPage1, touchNote},
    {2, "bms2", "bms3", "bms1", listPage2, elsewhereNote},
    {3, "bms3", "bms4", "bms2", listPage3, elsewhereNote},
    {4, "bms4", "bms5", "bms3", listPage4, elsewhereNote},
    {5, "bms5", "bms6", "bms4", listPage5, elsewhereNote},
    {6, "bms6", "bms7", "bms5", listPage6, elsewhereNote},
    {7, "bms7", "", "bms6", listPage7, elsewhereNote},
};

// The section's number in the index, the first three digits of its code: "014" for 01411.
std::string_view indexNumber(const BridgeListEntry& entry) { return entry.section.text().substr(0, 3); }

// "BTB14": the index number without its leading zeros.
std::string entryId(const BridgeListEntry& entry)
{
    return idOf("BTB", SectionCode(indexNumber(entry)).id());
}

// "RUAS 008 - 014": the index numbers of the page's first and last entry.
std::string rangeOf(const BridgeListPageRow& row)
{
    return "RUAS " + std::string(indexNumber(row.entries.front())) + " - " + std::string(indexNumber(row.entries.back()));
}

// The page's footer and switches, and where they lead, in the order they are wired: "BTH3B",
// "BTX3B", "NBB3", "FBB3".
constexpr ListPageControl pageControls[] = {
    {"homeId", "BTH", ListPageWay::Home, "B"},
    {"exitId", "BTX", ListPageWay::Exit, "B"},
    {"nextId", "NBB", ListPageWay::Next},
    {"previousId", "FBB", ListPageWay::Previous},
};

ListPageChain chainOf(const BridgeListPageRow& row) { return {row.page, row.next, row.previous}; }

// A section bridge page's footer, in the order it is wired after the page's bridges: "BTHB1",
// "BTXB1", "FB1".
constexpr BridgeControl sectionPageControls[] = {
    {"homeId", "BTHB", BridgeWay::Home},
    {"exitId", "BTXB", BridgeWay::Exit},
    {"backId", "FB", BridgeWay::FirstListPage},
};

void setupBridgeListPage(ScreenNavigator& navigator, const BridgeListPageRow& row)
{
    wireListPage(navigator, pageControls, chainOf(row));
    for (const BridgeListEntry& entry : row.entries)
        if (!entry.target.empty())
            navigator.wireClick(entryId(entry), Act::navigate(sectionBridgePage(entry.target)));
}

void setupSectionBridgePage(ScreenNavigator& navigator, const SectionBridgePageRow& row)
{
    navigator.stopDisplay();
    if (row.wired())
        for (const ListedBridge& listed : row.bridges)
            navigator.wireClick(idOf("BTB", listed.bridge.text()), Act::navigate(bridgeInfoScreen(listed.bridge)));
    wireBridgeControls(navigator, sectionPageControls, std::to_string(row.page), ScreenPictures::None);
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
            .push_back({{"id", entryId(entry)},
                        {"number", sectionNumber(entry)},
                        {"name", sectionName(entry)},
                        {"count", bridgeCount(entry)},
                        {"note", std::string(entry.target.empty() ? elsewhereNote : touchNote)}});
    ScreenContent content{"BridgeListPage",
                          {{"page", row.page},
                           {"pageCount", static_cast<int>(std::size(listPages))},
                           {"entries", std::move(entries)},
                           {"rows", std::move(rows)},
                           {"range", rangeOf(row)},
                           {"note", std::string(row.note)}}};
    appendControlIds(content.properties, pageControls, chainOf(row));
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
    for (const SectionBridgePageRow& row : sectionBridgePageRows)
        if (!entryLeadingTo(row.label))
            return false;
    return true;
}
static_assert(everySectionPageIsLedTo(), "a section bridge page takes its name and count from its list entry");

ScreenContent sectionBridgeContent(const SectionBridgePageRow& row)
{
    const BridgeListEntry& entry = *entryLeadingTo(row.label);
    // A page without data sheets lists its bridges as plain rows.
    std::vector<ContentRecord> bridges;
    for (const ListedBridge& listed : row.bridges)
        bridges.push_back({{"id", idOf("BTB", listed.bridge.text())},
                           {"number", bridgeNumber(listed.bridge)},
                           {"name", std::string(listed.name)},
                           {"note", std::string(row.note)}});
    ScreenContent content{"SectionBridgePage",
                          {{"title", "JEMBATAN " + sectionNumber(entry)},
                           {"subtitle", sectionName(entry) + "  ·  " + bridgeCount(entry)},
                           {"note", std::string(row.note)},
                           {"columns", row.columns},
                           {"bridges", row.wired() ? bridges : std::vector<ContentRecord>{}},
                           {"rows", row.wired() ? std::vector<ContentRecord>{} : bridges}}};
    appendControlIds(content.properties, sectionPageControls, std::to_string(row.page));
    return content;
}

} // namespace

std::span<const BridgeListPageRow> bridgeListPages() { return listPages; }

std::string bridgeNumber(BridgeCode bridge)
{
    const std::string_view code = bridge.text();
    return "15." + std::string(code.substr(0, 3)) + "." + std::string(code.substr(3)) + ".0";
}
std::span<const SectionBridgePageRow> sectionBridgePages() { return sectionBridgePageRows; }

void appendBridgeListPages(ScreenCatalogue& catalogue)
{
    for (const BridgeListPageRow& row : listPages)
        catalogue.append({std::string(scenes::bridgeList), std::string(row.label), bridgeListContent(row),
                          [&row](ScreenNavigator& navigator) { setupBridgeListPage(navigator, row); }});
}

void appendSectionBridgePages(ScreenCatalogue& catalogue)
{
    for (const SectionBridgePageRow& row : sectionBridgePageRows)
        catalogue.append({std::string(scenes::sectionBridges), std::string(row.label),
                          sectionBridgeContent(row),
                          [&row](ScreenNavigator& navigator) { setupSectionBridgePage(navigator, row); }});
}

} // namespace roadkiosk
