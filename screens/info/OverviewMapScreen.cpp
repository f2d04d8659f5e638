#include "screens/info/InfoScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"
#include "screens/info/GestureSteps.h"
#include "screens/info/InfoControls.h"

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

namespace {

// A town of the overview map: its dot's centre in map units, and where its name stands.
struct OverviewTownRow {
    std::string_view id;
    std::string_view name;
    int x;
    int y;
    std::string_view labelSide; // "right", "left" or "above"
    bool capital;
};

// Each dot sits on the road the town serves.
constexpr OverviewTownRow overviewTowns[] = {
    {"kotaMarker1", "MERANDI", 760, 640, "right", true},
    {"kotaMarker2", "KUALA JERAMIN", 787, 160, "left", false},
    {"kotaMarker3", "RANTAU DAMARSA", 330, 230, "right", false},
    {"kotaMarker4", "KENDARIM", 440, 620, "left", false},
    {"kotaMarker5", "LEMBAWA", 610, 505, "above", false},
    {"kotaMarker6", "PADANG KARANTI", 120, 800, "right", false},
    {"kotaMarker7", "ARUMPELA", 530, 1010, "right", false},
    {"kotaMarker8", "GADINGSA", 870, 1180, "left", false},
    {"kotaMarker9", "KELAWIT", 560, 332, "above", false},
};

// The map that pinches and pans.
constexpr std::string_view mapClip = "petar1";

// The footer's controls, in the order they are wired.
constexpr InfoControl controls[] = {{"homeId", "BTH9", InfoWay::Home}, {"exitId", "BTX9", InfoWay::Exit}};

ScreenContent overviewMapContent()
{
    std::vector<ContentRecord> towns;
    for (const OverviewTownRow& row : overviewTowns)
        towns.push_back({{"id", std::string(row.id)},
                         {"name", std::string(row.name)},
                         {"x", std::to_string(row.x)},
                         {"y", std::to_string(row.y)},
                         {"labelSide", std::string(row.labelSide)},
                         {"capital", row.capital ? "yes" : "no"}});
    ScreenContent content{"OverviewMap", {{"towns", std::move(towns)}, {"mapId", std::string(mapClip)}}};
    appendControlIds(content.properties, controls, {});
    return content;
}

void setupOverviewMap(ScreenNavigator& navigator)
{
    navigator.stopDisplay();
    wireInfoControls(navigator, controls);
    navigator.switchToGestureInput();
    navigator.listenForGestures(std::string(mapClip), {applyZoomStep, applyPanStep});
}

} // namespace

void appendOverviewMap(ScreenCatalogue& catalogue)
{
    catalogue.append({std::string(scenes::overviewMap), "peta10", overviewMapContent(), setupOverviewMap});
}

} // namespace roadkiosk
