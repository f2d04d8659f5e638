#include "screens/info/InfoScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"
#include "screens/info/QrCode.h"
#include "screens/info/RoadConditions.h"

#include <string>

namespace roadkiosk {

namespace {

struct InformationScreenRow {
    InformationScreen screen;
    std::string_view scene;
    std::string_view label; // empty: reached only by advancing into it
    std::string_view component;
    std::string_view websiteButton; // empty: none
    std::string_view home;
    std::string_view exit;
};

// The website button's id is ours: the system gives it none.
constexpr InformationScreenRow informationScreens[] = {
    {InformationScreen::RoadConditions, scenes::roadConditions, "datakondisi", "RoadConditionSummary", "", "BTHIF1",
     "BTXIF1"},
    {InformationScreen::Animation, scenes::animation, "anime", "Animation", "", "BTH9A", "BTX9A"},
    {InformationScreen::Website, scenes::website, "situs1", "WebsiteScreen", "BTW14", "BTHS14", "BTXS14"},
    {InformationScreen::HomeAndExit, scenes::homeAndExit, "", "HomeAndExitScreen", "", "BTH10A", "BTX10A"},
};

void setupInformationScreen(ScreenNavigator& navigator, const InformationScreenRow& row, const std::string& address)
{
    navigator.stopDisplay();
    if (!row.websiteButton.empty())
        navigator.wireClick(std::string(row.websiteButton), Act::openWebsite(address));
    navigator.wireClick(std::string(row.home), homeAct());
    navigator.wireClick(std::string(row.exit), Act::exit());
}

} // namespace

void appendInformationScreen(ScreenCatalogue& catalogue, InformationScreen screen, std::string_view websiteAddress,
                             WebsiteOpening opening)
{
    for (const InformationScreenRow& row : informationScreens) {
        if (row.screen != screen)
            continue;
        ScreenContent content{std::string(row.component),
                              {{"homeId", std::string(row.home)}, {"exitId", std::string(row.exit)}}};
        if (row.screen == InformationScreen::RoadConditions)
            addRoadConditions(content);
        if (!row.websiteButton.empty()) {
            content.properties.push_back({"websiteId", std::string(row.websiteButton)});
            content.properties.push_back({"address", std::string(websiteAddress)});
            const std::vector<std::string> rows = qrCodeRows(websiteAddress);
            content.properties.push_back({"qrModules", static_cast<int>(rows.size())});
            content.properties.push_back({"qrPath", qrCodePath(rows)});
            content.properties.push_back({"opensInBrowser", opening == WebsiteOpening::InBrowser ? 1 : 0});
        }
        catalogue.append({std::string(row.scene), std::string(row.label), std::move(content),
                          [&row, address = std::string(websiteAddress)](ScreenNavigator& navigator) {
                              setupInformationScreen(navigator, row, address);
                          }});
    }
}

} // namespace roadkiosk
