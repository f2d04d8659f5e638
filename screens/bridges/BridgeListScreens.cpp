#include "screens/bridges/BridgeScreens.h"

#include "nav/ScreenNavigator.h"

#include <iterator>
#include <string>

namespace roadkiosk {

namespace {

// The other section entries placed on these pages are never wired: a tap on one does nothing.
constexpr SectionEntry firstPageEntries[] = {{"BTB1", "b001"}, {"BTB2", "b002"}, {"BTB3", "b003"}};

constexpr BridgeListPageRow listPages[] = {
    {1, "bms1", "bms2", "", firstPageEntries}, {2, "bms2", "bms3", "bms1", {}}, {3, "bms3", "bms4", "bms2", {}},
    {4, "bms4", "bms5", "bms3", {}},           {5, "bms5", "bms6", "bms4", {}}, {6, "bms6", "bms7", "bms5", {}},
    {7, "bms7", "", "bms6", {}},
};

// Section 001's wired entries skip the bridge numbers 004 and 005, as the bridge file does.
constexpr BridgeCode section001Bridges[] = {"001001", "001002", "001003", "001006"};

constexpr SectionBridgePageRow sectionPages[] = {
    {1, "b001", section001Bridges},
    {2, "b002", {}},
    {3, "b003", {}},
};

void setupBridgeListPage(ScreenNavigator& navigator, const BridgeListPageRow& row)
{
    const std::string n = std::to_string(row.page);
    navigator.stopDisplay();
    navigator.wireClick("BTH" + n + "B", homeAct());
    navigator.wireClick("BTX" + n + "B", Act::exit());
    if (!row.next.empty())
        navigator.wireClick("NBB" + n, Act::navigate({std::string(row.next), {}}));
    if (!row.previous.empty())
        navigator.wireClick("FBB" + n, Act::navigate({std::string(row.previous), {}}));
    for (const SectionEntry& entry : row.entries)
        navigator.wireClick(std::string(entry.controlId), Act::navigate(sectionBridgePage(entry.target)));
}

void setupSectionBridgePage(ScreenNavigator& navigator, const SectionBridgePageRow& row)
{
    const std::string k = std::to_string(row.page);
    navigator.stopDisplay();
    for (const BridgeCode bridge : row.bridges)
        navigator.wireClick(idOf("BTB", bridge.text()), Act::navigate(bridgeInfoScreen(bridge)));
    navigator.wireClick("BTHB" + k, homeAct());
    navigator.wireClick("BTXB" + k, Act::exit());
    navigator.wireClick("FB" + k, Act::navigate(bridgeListPage("bms1")));
}

// The page's number in the chain and the ids of its page switches and footer ("" for none).
ScreenContent bridgeListContent(const BridgeListPageRow& row)
{
    const std::string n = std::to_string(row.page);
    return {"BridgeListPage",
            {{"page", row.page},
             {"pageCount", static_cast<int>(std::size(listPages))},
             {"homeId", "BTH" + n + "B"},
             {"exitId", "BTX" + n + "B"},
             {"nextId", row.next.empty() ? "" : "NBB" + n},
             {"previousId", row.previous.empty() ? "" : "FBB" + n}}};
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
                          {"SectionBridgePage", {{"page", row.page}, {"section", std::string(row.label.substr(1))}}},
                          [&row](ScreenNavigator& navigator) { setupSectionBridgePage(navigator, row); }});
}

} // namespace roadkiosk
