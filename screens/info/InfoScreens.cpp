/*
 * Adds the one fixed-content screen the caller names, built from a table with a row per screen.
 * The matching row gives scene, label, component and controls. The content is filled in at once,
 * while the clicks are wired later, by the setup function stored with the entry. Both read the
 * row's control list, so the ids the component receives and the ids that get an act cannot drift
 * apart.
 */
#include "screens/info/InfoScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"
#include "screens/info/InfoControls.h"
#include "screens/info/QrCode.h"
#include "screens/info/RoadConditions.h"

#include <span>
#include <string>

namespace roadkiosk {

namespace {

struct InformationScreenRow {
    InformationScreen screen;
    std::string_view scene;
    std::string_view label; // empty: reached only by advancing into it
    std::string_view component;
    std::span<const InfoControl> controls; // in the order they are wired
};

constexpr InfoControl roadConditionControls[] = {{"homeId", "BTHIF1", InfoWay::Home}, {"exitId", "BTXIF1", InfoWay::Exit}};
constexpr InfoControl animationControls[] = {{"homeId", "BTH9A", InfoWay::Home}, {"exitId", "BTX9A", InfoWay::Exit}};
// The website button's id is ours: the system gives it none.
constexpr InfoControl websiteControls[] = {
    {"websiteId", "BTW14", InfoWay::Website}, {"homeId", "BTHS14", InfoWay::Home}, {"exitId", "BTXS14", InfoWay::Exit}};
constexpr InfoControl homeAndExitControls[] = {{"homeId", "BTH10A", InfoWay::Home}, {"exitId", "BTX10A", InfoWay::Exit}};

// Must keep static storage: the stored setups refer to these rows long after the append has
// returned.
constexpr InformationScreenRow informationScreens[] = {
    {InformationScreen::RoadConditions, scenes::roadConditions, "datakondisi", "RoadConditionSummary",
     roadConditionControls},
    {InformationScreen::Animation, scenes::animation, "anime", "Animation", animationControls},
    {InformationScreen::Website, scenes::website, "situs1", "WebsiteScreen", websiteControls},
    {InformationScreen::HomeAndExit, scenes::homeAndExit, "", "HomeAndExitScreen", homeAndExitControls},
};

void setupInformationScreen(ScreenNavigator& navigator, const InformationScreenRow& row, const std::string& address)
{
    navigator.stopDisplay();
    // The address matters only to a row with a website control; for the others it goes unread.
    wireInfoControls(navigator, row.controls, address);
}

} // namespace

void appendInformationScreen(ScreenCatalogue& catalogue, InformationScreen screen, std::string_view websiteAddress,
                             WebsiteOpening opening)
{
    // Each screen has one row, so a call adds one entry. A screen without a row would add nothing
    // and raise no error.
    for (const InformationScreenRow& row : informationScreens) {
        if (row.screen != screen)
            continue;
        ScreenContent content{std::string(row.component), {}};
        appendControlIds(content.properties, row.controls, {});
        if (row.screen == InformationScreen::RoadConditions)
            addRoadConditions(content);
        if (row.screen == InformationScreen::Website) {
            content.properties.push_back({"address", std::string(websiteAddress)});
            const std::vector<std::string> rows = qrCodeRows(websiteAddress);
            // The code is square, so its row count is also its width. An address too long to
            // encode gives 0 here and an empty path below.
            content.properties.push_back({"qrModules", static_cast<int>(rows.size())});
            content.properties.push_back({"qrPath", qrCodePath(rows)});
            content.properties.push_back({"opensInBrowser", opening == WebsiteOpening::InBrowser ? 1 : 0});
        }
        // The setup owns a copy of the address, since the text behind the caller's view may be
        // gone by the time it runs.
        catalogue.append({std::string(row.scene), std::string(row.label), std::move(content),
                          [&row, address = std::string(websiteAddress)](ScreenNavigator& navigator) {
                              setupInformationScreen(navigator, row, address);
                          }});
    }
}

} // namespace roadkiosk
