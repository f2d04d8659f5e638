#include "screens/menu/MenuScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/FieldPattern.h"
#include "screens/ListPageControls.h"
#include "screens/menu/CorridorLists.h"
#include "screens/ScreenLabels.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace roadkiosk {

namespace {

struct MenuEntry {
    std::string_view controlId;
    std::string_view label;
    std::string_view scene;
    std::string_view caption;
    std::string_view pictogram; // road, bridge, condition, map, web or animation
    std::string_view note;      // what the branch holds, under the caption
};

// The six branches, two to a row; the only Stop navigations of the system.
constexpr MenuEntry menuEntries[] = {
    {"BT1", "ruaslintim", scenes::corridorList, "RUAS JALAN", "road", "Data ruas per lintas"},
    {"BT2", "bms1", scenes::bridgeList, "JEMBATAN", "bridge", "Daftar dan data jembatan"},
    {"BT3", "datakondisi", scenes::roadConditions, "KONDISI JALAN", "condition", "Ringkasan kondisi jalan"},
    {"BT4", "peta10", scenes::overviewMap, "PETA", "map", "Peta jaringan jalan"},
    {"BT5", "situs1", scenes::website, "SITUS WEB", "web", "Situs web resmi"},
    {"BT6", "anime", scenes::animation, "ANIMASI", "animation", "Tayangan animasi"},
};

// The emblem is a control of the menu that leads nowhere.
constexpr std::string_view menuEmblem = "BT0";
constexpr std::string_view menuExit = "BTX0";

// The corridors of the summary page, in the order of the pages' entries.
constexpr CorridorSum sums[] = {
    {"LINTAS TIMUR UTARA", "001"},    {"LINTAS TIMUR SELATAN", "008"},  {"LINTAS TENGAH UTARA", "011"},
    {"LINTAS TENGAH SELATAN", "021"}, {"LINTAS PENGHUBUNG I", "027"},   {"LINTAS PENGHUBUNG II", "032"},
    {"LINTAS PENGHUBUNG III", "02015"}, {"LINTAS PENGHUBUNG IV", "041"}, {"JALAN METROPOLITAN", "004"},
};

// The pages' entries in chain order, counted through: the i-th with the page that lists it.
struct ListedSection {
    const CorridorEntry* entry;
    int page;
};

constexpr std::size_t listedCount()
{
    std::size_t count = 0;
    for (const CorridorListPageRow& row : corridorPages)
        count += row.entries.size();
    return count;
}

constexpr ListedSection listedAt(std::size_t index)
{
    for (const CorridorListPageRow& row : corridorPages) {
        if (index < row.entries.size())
            return {&row.entries[index], row.page};
        index -= row.entries.size();
    }
    return {nullptr, 0};
}

// Where in the pages' entries a corridor begins, searched from `from` on; listedCount() if nowhere.
constexpr std::size_t corridorStart(const CorridorSum& sum, std::size_t from)
{
    while (from < listedCount() && listedAt(from).entry->code != sum.firstCode)
        ++from;
    return from;
}

// The first corridor begins with the first entry, and each after the one before, so that the
// corridors share out every listed section.
constexpr bool corridorsShareOutTheSections()
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::size(sums); ++i) {
        const std::size_t at = corridorStart(sums[i], i == 0 ? 0 : start + 1);
        if (at == listedCount() || (i == 0 && at != 0))
            return false;
        start = at;
    }
    return true;
}
static_assert(corridorsShareOutTheSections(), "each corridor begins at a listed section, in the pages' order");

// "6 – 7" for a corridor listed over two pages.
std::string pageSpan(int first, int last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + " – " + std::to_string(last);
}

// A corridor as the summary page shows it: its name, its number of sections and the pages that list them.
struct CorridorCount {
    std::string_view name;
    std::size_t sections;
    std::string pages;
};

std::vector<CorridorCount> corridorCounts()
{
    std::vector<CorridorCount> counts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < std::size(sums); ++i) {
        const std::size_t end = i + 1 < std::size(sums) ? corridorStart(sums[i + 1], start + 1) : listedCount();
        counts.push_back({sums[i].name, end - start, pageSpan(listedAt(start).page, listedAt(end - 1).page)});
        start = end;
    }
    return counts;
}

std::vector<ContentRecord> corridorSumRecords(const std::vector<CorridorCount>& counts)
{
    std::vector<ContentRecord> records;
    for (const CorridorCount& count : counts)
        records.push_back({{"name", std::string(count.name)}, {"count", std::to_string(count.sections)}, {"pages", count.pages}});
    return records;
}

// The summary's bars are in proportion to the largest corridor.
std::size_t largestCorridor(const std::vector<CorridorCount>& counts)
{
    std::size_t largest = 0;
    for (const CorridorCount& count : counts)
        largest = std::max(largest, count.sections);
    return largest;
}

void setupMainMenu(ScreenNavigator& navigator)
{
    navigator.stopDisplay();
    navigator.wireClick(std::string(menuExit), Act::exit());
    for (const MenuEntry& entry : menuEntries)
        navigator.wireClick(std::string(entry.controlId),
                            Act::navigate({std::string(entry.label), std::string(entry.scene)}, NavMode::Stop));
}

// The page's footer and switches, and where they lead, in the order they are wired: "BTH3", "BTX3",
// "N3", "F3".
constexpr ListPageControl pageControls[] = {
    {"homeId", "BTH", ListPageWay::Home},
    {"exitId", "BTX", ListPageWay::Exit},
    {"nextId", "N", ListPageWay::Next},
    {"previousId", "F", ListPageWay::Previous},
};

ListPageChain chainOf(const CorridorListPageRow& row) { return {row.page, row.next, row.previous}; }

// An entry's control is named by its section's id, the code without leading zeros: "BTR41A".
std::string entryId(const CorridorEntry& entry) { return idOf("BTR", SectionCode(entry.code).id()); }

void setupCorridorListPage(ScreenNavigator& navigator, const CorridorListPageRow& row)
{
    wireListPage(navigator, pageControls, chainOf(row));
    for (const CorridorEntry& entry : row.entries)
        navigator.wireClick(entryId(entry), Act::navigate(sectionInfoScreen(SectionCode(entry.code))));
}

ScreenContent corridorListContent(const CorridorListPageRow& row)
{
    std::vector<ContentRecord> entries;
    for (const CorridorEntry& entry : row.entries)
        entries.push_back({{"id", entryId(entry)}, {"code", std::string(entry.code)}, {"name", std::string(entry.name)}});
    // A page without entries sums up the whole network.
    const std::size_t counted = row.entries.empty() ? listedCount() : row.entries.size();
    ScreenContent content{"CorridorListPage",
                          {{"page", row.page},
                           {"pageCount", static_cast<int>(std::size(corridorPages))},
                           {"title", std::string(row.title)},
                           {"subtitle", std::string(row.subtitle) + "  ·  " + std::to_string(counted) + " ruas"},
                           {"entries", std::move(entries)}}};
    appendControlIds(content.properties, pageControls, chainOf(row));
    if (row.entries.empty()) {
        const int lastListing = listedAt(listedCount() - 1).page;
        const std::vector<CorridorCount> counts = corridorCounts();
        content.properties.push_back({"corridors", corridorSumRecords(counts)});
        content.properties.push_back({"largestCorridor", static_cast<int>(largestCorridor(counts))});
        content.properties.push_back({"sectionCount", static_cast<int>(counted)});
        content.properties.push_back(
            {"summaryNote", "Daftar ruas tiap lintas ada di halaman 1 sampai " + std::to_string(lastListing) +
                                ". Sentuh SEBELUMNYA untuk kembali ke daftar, atau BERANDA untuk ke menu utama."});
    }
    return content;
}

} // namespace

std::span<const CorridorListPageRow> corridorListPages() { return corridorPages; }
std::span<const CorridorSum> corridorSums() { return sums; }

const CorridorEntry* corridorEntryOf(SectionCode code)
{
    for (const CorridorListPageRow& row : corridorPages)
        for (const CorridorEntry& entry : row.entries)
            if (SectionCode(entry.code) == code)
                return &entry;
    return nullptr;
}

void appendMainMenu(ScreenCatalogue& catalogue)
{
    ScreenRef screen = mainMenuScreen();
    std::vector<ContentRecord> entries;
    for (const MenuEntry& entry : menuEntries)
        entries.push_back({{"id", std::string(entry.controlId)},
                           {"caption", std::string(entry.caption)},
                           {"pictogram", std::string(entry.pictogram)},
                           {"note", std::string(entry.note)}});
    catalogue.append({std::move(screen.scene), std::move(screen.label),
                      {"MainMenu",
                       {{"entries", std::move(entries)},
                        {"emblemId", std::string(menuEmblem)},
                        {"exitId", std::string(menuExit)}}},
                      setupMainMenu});
}

void appendCorridorListPages(ScreenCatalogue& catalogue)
{
    for (const CorridorListPageRow& row : corridorPages)
        catalogue.append({std::string(scenes::corridorList), std::string(row.label), corridorListContent(row),
                          [&row](ScreenNavigator& navigator) { setupCorridorListPage(navigator, row); }});
}

} // namespace roadkiosk
