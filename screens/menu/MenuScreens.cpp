#include "screens/menu/MenuScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <string>

namespace roadkiosk {

namespace {

struct MenuEntry {
    std::string_view controlId;
    std::string_view label;
    std::string_view scene;
};

// The six branches; the only Stop navigations of the system.
constexpr MenuEntry menuEntries[] = {
    {"BT1", "ruaslintim", scenes::corridorList}, {"BT2", "bms1", scenes::bridgeList},
    {"BT3", "datakondisi", scenes::roadConditions}, {"BT4", "peta10", scenes::overviewMap},
    {"BT5", "situs1", scenes::website}, {"BT6", "anime", scenes::animation},
};

constexpr std::string_view ruaslintim[] = {"1", "2", "3", "8", "42", "9", "10"};
constexpr std::string_view ruaslintengj[] = {"11",   "12",   "13",   "1311", "1411", "1511", "15",
                                             "16",   "17",   "18",   "19",   "1911", "1912", "2011",
                                             "2012", "20",   "3011", "3012", "3111"};
constexpr std::string_view ruaslintengl[] = {"21", "2111", "22", "2311", "2411", "25", "26"};
constexpr std::string_view ruashub12[] = {"27", "28", "2811", "2911", "29", "30",
                                          "32", "3211", "3311", "33", "34", "35"};
constexpr std::string_view ruashub34[] = {"2015", "2016", "3611", "36", "37", "38", "41", "44", "45", "46", "47"};
constexpr std::string_view ruasmetro1[] = {"4",   "411", "412", "413", "414", "415", "416", "417", "418", "419",
                                           "41A", "41B", "41C", "41D", "5",   "511", "512", "513", "514", "515"};
// Section 00516 is listed here too, first as its record is the page's first, so that every
// section's data sheet can be reached.
constexpr std::string_view ruasmetro2[] = {"516", "616", "611", "612", "613", "614", "615",
                                           "7",   "39",  "3911", "40", "4311"};

constexpr CorridorListPageRow pages[] = {
    {1, "ruaslintim", "ruaslintengj", "", ruaslintim},
    {2, "ruaslintengj", "ruaslintengl", "ruaslintim", ruaslintengj},
    {3, "ruaslintengl", "ruashub12", "ruaslintengj", ruaslintengl},
    {4, "ruashub12", "ruashub34", "ruaslintengl", ruashub12},
    {5, "ruashub34", "ruasmetro1", "ruashub12", ruashub34},
    {6, "ruasmetro1", "ruasmetro2", "ruashub34", ruasmetro1},
    {7, "ruasmetro2", "ruastotal", "ruasmetro1", ruasmetro2},
    {8, "ruastotal", "", "ruasmetro2", {}},
};

void setupMainMenu(ScreenNavigator& navigator)
{
    navigator.stopDisplay();
    navigator.wireClick("BTX0", Act::exit());
    for (const MenuEntry& entry : menuEntries)
        navigator.wireClick(std::string(entry.controlId),
                            Act::navigate({std::string(entry.label), std::string(entry.scene)}, NavMode::Stop));
}

void setupCorridorListPage(ScreenNavigator& navigator, const CorridorListPageRow& row)
{
    const std::string n = std::to_string(row.page);
    navigator.stopDisplay();
    navigator.wireClick("BTH" + n, homeAct());
    navigator.wireClick("BTX" + n, Act::exit());
    if (!row.next.empty())
        navigator.wireClick("N" + n, Act::navigate({std::string(row.next), {}}));
    if (!row.previous.empty())
        navigator.wireClick("F" + n, Act::navigate({std::string(row.previous), {}}));
    // An entry is a section's id: taken as a code, it has no leading zeros to drop.
    for (std::string_view id : row.entries)
        navigator.wireClick(idOf("BTR", id), Act::navigate(sectionInfoScreen(SectionCode(id))));
}

} // namespace

std::span<const CorridorListPageRow> corridorListPages() { return pages; }

void appendMainMenu(ScreenCatalogue& catalogue)
{
    ScreenRef screen = mainMenuScreen();
    catalogue.append({std::move(screen.scene), std::move(screen.label), {"MainMenu", {}}, setupMainMenu});
}

void appendCorridorListPages(ScreenCatalogue& catalogue)
{
    for (const CorridorListPageRow& row : pages)
        catalogue.append({std::string(scenes::corridorList), std::string(row.label),
                          {"CorridorListPage", {{"page", row.page}}},
                          [&row](ScreenNavigator& navigator) { setupCorridorListPage(navigator, row); }});
}

} // namespace roadkiosk
