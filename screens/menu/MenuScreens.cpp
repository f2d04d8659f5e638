#include "screens/menu/MenuScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/FieldPattern.h"
#include "screens/ListPageControls.h"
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

constexpr CorridorEntry ruaslintim[] = {
    {"001", "KUALA JERAMIN - PEMATANG JERAMIN"},
    {"002", "PEMATANG JERAMIN - KUALA PELANGKI"},
    {"003", "KUALA PELANGKI - RANTAU LENGKARA"},
    {"008", "PASAR GADINGSA - TALANG PELANGKI"},
    {"042", "TALANG PELANGKI - PADANG SIRANDAU"},
    {"009", "PADANG SIRANDAU - TALANG KUNDALA"},
    {"010", "TALANG KUNDALA - TELUK PARUMAN"},
};
constexpr CorridorEntry ruaslintengj[] = {
    {"011", "TELUK BERINGSA - RANTAU NAROGAN"},
    {"012", "RANTAU NAROGAN - TANJUNG PERIUKAN"},
    {"013", "TANJUNG PERIUKAN - RANTAU DAMARSA"},
    {"01311", "BATAS KOTA DAMARSA - PASAR DAMARSA"},
    {"01411", "JL. LINGKAR DAMARSA - BATU BALIRANG"},
    {"01511", "BATAS KOTA DAMARSA - RUMBARAN"},
    {"015", "RANTAU DAMARSA - TALANG TERANDA"},
    {"016", "TALANG TERANDA - JATILOR"},
    {"017", "JATILOR - PEMATANG SENGKILA"},
    {"018", "PEMATANG SENGKILA - TANJUNG KELAWIT"},
    {"019", "TANJUNG KELAWIT - PASAR KENDARIM"},
    {"01911", "BATAS KOTA KENDARIM - SUNGAI BELUSAR"},
    {"01912", "JL. LINGKAR KENDARIM - BATU LUBAWAN"},
    {"02011", "JL. LINGKAR KENDARIM - SIMPANG PAKUWERA"},
    {"02012", "BATAS KOTA KENDARIM - KUALA TAPELUNA"},
    {"020", "PASAR KENDARIM - PEMATANG PUDARAN"},
    {"03011", "BATAS KOTA PUDARAN - LEMBAWA"},
    {"03012", "BATAS KOTA PUDARAN - LUBAWAN"},
    {"03111", "JL. LINGKAR PUDARAN - SIMPANG GADINGSA"},
};
constexpr CorridorEntry ruaslintengl[] = {
    {"021", "TELUK KUNDALA - TANJUNG BERINGSA"},
    {"02111", "JL. LINGKAR BERINGSA - SUNGAI SIBULANTA"},
    {"022", "TANJUNG BERINGSA - ARUMPELA"},
    {"02311", "BATAS KOTA ARUMPELA - PASAR PELANGKI"},
    {"02411", "JL. LINGKAR ARUMPELA - LUBUK SARANI"},
    {"025", "ARUMPELA - BUKIT DAMARSA"},
    {"026", "BUKIT DAMARSA - BALIRANG"},
};
constexpr CorridorEntry ruashub12[] = {
    {"027", "TELUK RANTIKAL - TALANG PERIUKAN"},
    {"028", "TALANG PERIUKAN - KELAWIT"},
    {"02811", "JL. LINGKAR KELAWIT - LUBUK PELANGKI"},
    {"02911", "JL. LINGKAR KELAWIT - PASAR MEKARSA"},
    {"029", "KELAWIT - TALANG SERAWIT"},
    {"030", "TALANG SERAWIT - TELINGSARA"},
    {"032", "BUKIT BELIMBIR - SUNGAI LEMBAWA"},
    {"03211", "JL. LINGKAR LEMBAWA - KUALA SENGKILA"},
    {"03311", "JL. LINGKAR LEMBAWA - RAMPISAN"},
    {"033", "SUNGAI LEMBAWA - BUKIT SIRANDAU"},
    {"034", "BUKIT SIRANDAU - BUKIT TALUPAN"},
    {"035", "BUKIT TALUPAN - TANJUNG DURIANTA"},
};
constexpr CorridorEntry ruashub34[] = {
    {"02015", "JL. LINGKAR KOTAMESAR - KUALA KELAWIT"},
    {"02016", "JL. LINGKAR KOTAMESAR - TELUK KEPALUNG"},
    {"03611", "JL. LINGKAR KOTAMESAR - DURIANTA"},
    {"036", "PEMATANG KOTAMESAR - SIMPANG PAYUNGRA"},
    {"037", "SIMPANG PAYUNGRA - SUNGAI MEKARSA"},
    {"038", "SUNGAI MEKARSA - KUALA BANJIRUNA"},
    {"041", "PADANG KARANTI - SUNGAI KENDARIM"},
    {"044", "SUNGAI KENDARIM - TALANG MANTIRAI"},
    {"045", "TALANG MANTIRAI - TALANG KEMBARA"},
    {"046", "TALANG KEMBARA - TALANG MERANDI"},
    {"047", "TALANG MERANDI - SIMPANG WANARI"},
};
constexpr CorridorEntry ruasmetro1[] = {
    {"004", "BUKIT ARUMPELA - JL. KELAMBIR"},
    {"00411", "SIMPANG SEMBULAN - JL. MALIBORA"},
    {"00412", "SIMPANG SUMBERA - JL. SURAWENDA"},
    {"00413", "SIMPANG SIBULANTA - PASAR PARUMAN"},
    {"00414", "SIMPANG MURANDA - PASAR KENDARIM"},
    {"00415", "SIMPANG SAMBIRA - BUNDARAN RIMBALAN"},
    {"00416", "SIMPANG RAMPISAN - SIMPANG SIBULANTA"},
    {"00417", "SIMPANG JATILOR - JL. PAYUNGRA"},
    {"00418", "SIMPANG KENDARIM - JL. LIMBORAN"},
    {"00419", "SIMPANG BANJIRUNA - BUNDARAN RAMPISAN"},
    {"0041A", "SIMPANG KELAMBIR - BUNDARAN BELIMBIR"},
    {"0041B", "SIMPANG SENGKILA - JL. RIMBALAN"},
    {"0041C", "SIMPANG PELANGKI - SIMPANG MURANDA"},
    {"0041D", "SIMPANG GEDANTA - BUNDARAN KELAWIT"},
    {"005", "KELAMBIR - BUNDARAN LAWANGSA"},
    {"00511", "SIMPANG MANTIRAI - BUNDARAN TIRTAMAR"},
    {"00512", "SIMPANG CEMPALA - BUNDARAN ARUMPELA"},
    {"00513", "SIMPANG NAROGAN - SIMPANG ARUMPELA"},
    {"00514", "SIMPANG WATUKAR - SIMPANG SENGKILA"},
    {"00515", "SIMPANG SURAWENDA - JL. TIRTAMAR"},
};
// Section 00516 is listed here too, first as its record is the page's first, so that every
// section's data sheet can be reached.
constexpr CorridorEntry ruasmetro2[] = {
    {"00516", "SIMPANG LAWANGSA - PASAR PARUMAN"},
    {"00616", "SIMPANG MANTIRAI - BUNDARAN PARUMAN"},
    {"00611", "SIMPANG KEPALUNG - JL. LEMBAWA"},
    {"00612", "SIMPANG PARUMAN - JL. PUDARAN"},
    {"00613", "SIMPANG MEKARSA - BUNDARAN PELANGKI"},
    {"00614", "SIMPANG KELAWIT - BUNDARAN RUMBARAN"},
    {"00615", "SIMPANG SIBULANTA - BUNDARAN MURANDA"},
    {"007", "BERINGSA - SIMPANG GADINGSA"},
    {"039", "LAWANGSA - SIMPANG TAMBIRA"},
    {"03911", "SIMPANG KEMBARA - SIMPANG NAROGAN"},
    {"040", "TAMBIRA - PASAR BERINGSA"},
    {"04311", "SIMPANG BINTALO - JL. PARUMAN"},
};

constexpr CorridorListPageRow pages[] = {
    {1, "ruaslintim", "ruaslintengj", "", ruaslintim,
     "LINTAS TIMUR", "Lintas Timur Utara dan Lintas Timur Selatan"},
    {2, "ruaslintengj", "ruaslintengl", "ruaslintim", ruaslintengj,
     "LINTAS TENGAH UTARA", "Ruas jalan nasional"},
    {3, "ruaslintengl", "ruashub12", "ruaslintengj", ruaslintengl,
     "LINTAS TENGAH SELATAN", "Ruas jalan nasional"},
    {4, "ruashub12", "ruashub34", "ruaslintengl", ruashub12,
     "LINTAS PENGHUBUNG I DAN II", "Lintas Penghubung I dan Lintas Penghubung II"},
    {5, "ruashub34", "ruasmetro1", "ruashub12", ruashub34,
     "LINTAS PENGHUBUNG III DAN IV", "Lintas Penghubung III dan Lintas Penghubung IV"},
    {6, "ruasmetro1", "ruasmetro2", "ruashub34", ruasmetro1,
     "JALAN METROPOLITAN (1)", "Bagian 1 dari 2"},
    {7, "ruasmetro2", "ruastotal", "ruasmetro1", ruasmetro2,
     "JALAN METROPOLITAN (2)", "Bagian 2 dari 2"},
    {8, "ruastotal", "", "ruasmetro2", {},
     "REKAPITULASI RUAS JALAN", "Ringkasan jaringan jalan nasional"},
};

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
    for (const CorridorListPageRow& row : pages)
        count += row.entries.size();
    return count;
}

constexpr ListedSection listedAt(std::size_t index)
{
    for (const CorridorListPageRow& row : pages) {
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

// The page's controls as this family names them: "BTH3", "BTX3", "N3", "F3"; none for a switch
// where the chain ends.
ListPageControls controlsOf(const CorridorListPageRow& row)
{
    const std::string n = std::to_string(row.page);
    return {"BTH" + n, "BTX" + n, row.next.empty() ? "" : "N" + n, row.previous.empty() ? "" : "F" + n};
}

// An entry's control is named by its section's id, the code without leading zeros: "BTR41A".
std::string entryId(const CorridorEntry& entry) { return idOf("BTR", SectionCode(entry.code).id()); }

void setupCorridorListPage(ScreenNavigator& navigator, const CorridorListPageRow& row)
{
    wireListPage(navigator, controlsOf(row), row.next, row.previous);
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
                           {"pageCount", static_cast<int>(std::size(pages))},
                           {"title", std::string(row.title)},
                           {"subtitle", std::string(row.subtitle) + "  ·  " + std::to_string(counted) + " ruas"},
                           {"entries", std::move(entries)}}};
    appendControlIds(content.properties, controlsOf(row));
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

std::span<const CorridorListPageRow> corridorListPages() { return pages; }
std::span<const CorridorSum> corridorSums() { return sums; }

const CorridorEntry* corridorEntryOf(SectionCode code)
{
    for (const CorridorListPageRow& row : pages)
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
    for (const CorridorListPageRow& row : pages)
        catalogue.append({std::string(scenes::corridorList), std::string(row.label), corridorListContent(row),
                          [&row](ScreenNavigator& navigator) { setupCorridorListPage(navigator, row); }});
}

} // namespace roadkiosk
