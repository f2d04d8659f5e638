#include "app/Timeline.h"

#include "screens/bridges/BridgeScreens.h"
#include "screens/info/InfoScreens.h"
#include "screens/menu/MenuScreens.h"
#include "screens/sections/SectionScreens.h"

namespace roadkiosk {

ScreenCatalogue buildTimeline(std::string_view websiteAddress)
{
    ScreenCatalogue catalogue;
    appendIntroduction(catalogue);                                // Scene 1
    appendMainMenu(catalogue);                                    // Scene 2
    appendCorridorListPages(catalogue);                           // Scene 3
    appendSectionInfoScreens(catalogue);                          // Scene 4
    appendBridgeListPages(catalogue);                             // Scene 6
    appendSectionBridgePages(catalogue);                          // Scene 10
    appendBridgeInfoScreens(catalogue);                           // Scene 16
    appendBridgePhotoPages(catalogue);                            // Scene 17
    appendInformationScreen(catalogue, "Scene 9", websiteAddress);  // anime
    appendInformationScreen(catalogue, "Scene 14", websiteAddress); // situs1
    // A missing photo comes to rest on the Home and Exit screen, a missing map on the overview
    // map, a missing survey on the road-condition summary.
    appendSectionPhotoScreens(catalogue);                           // Scene 11
    appendInformationScreen(catalogue, "Scene 7", websiteAddress);  // Home and Exit
    appendSectionMapScreens(catalogue);                             // Scene 12
    appendOverviewMap(catalogue);                                   // Scene 5
    appendSectionSurveyScreens(catalogue);                          // Scene 13
    appendInformationScreen(catalogue, "Scene 15", websiteAddress); // datakondisi
    return catalogue;
}

} // namespace roadkiosk
