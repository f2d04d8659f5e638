#include "screens/Timeline.h"

#include "screens/bridges/BridgeScreens.h"
#include "screens/info/InfoScreens.h"
#include "screens/menu/MenuScreens.h"
#include "screens/sections/SectionScreens.h"

namespace roadkiosk {

ScreenCatalogue buildTimeline(std::string_view websiteAddress, WebsiteOpening opening)
{
    ScreenCatalogue catalogue;
    appendIntroduction(catalogue);                                                          // Scene 1
    appendMainMenu(catalogue);                                                              // Scene 2
    appendCorridorListPages(catalogue);                                                     // Scene 3
    appendSectionInfoScreens(catalogue);                                                    // Scene 4
    appendBridgeListPages(catalogue);                                                       // Scene 6
    appendSectionBridgePages(catalogue);                                                    // Scene 10
    appendBridgeInfoScreens(catalogue);                                                     // Scene 16
    appendBridgePhotoPages(catalogue);                                                      // Scene 17
    appendInformationScreen(catalogue, InformationScreen::Animation, websiteAddress);       // Scene 9
    appendInformationScreen(catalogue, InformationScreen::Website, websiteAddress, opening);         // Scene 14
    // A missing photo comes to rest on the Home and Exit screen, a missing map on the overview
    // map, a missing survey on the road-condition summary.
    appendSectionPhotoScreens(catalogue);                                                   // Scene 11
    appendInformationScreen(catalogue, InformationScreen::HomeAndExit, websiteAddress);     // Scene 7
    appendSectionMapScreens(catalogue);                                                     // Scene 12
    appendOverviewMap(catalogue);                                                           // Scene 5
    appendSectionSurveyScreens(catalogue);                                                  // Scene 13
    appendInformationScreen(catalogue, InformationScreen::RoadConditions, websiteAddress);  // Scene 15
    return catalogue;
}

} // namespace roadkiosk
