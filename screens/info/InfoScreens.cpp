#include "screens/info/InfoScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"

#include <qrcodegen/qrcodegen.hpp>

#include <cmath>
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

void setupOverviewMap(ScreenNavigator& navigator)
{
    navigator.stopDisplay();
    navigator.wireClick("BTH9", homeAct());
    navigator.wireClick("BTX9", Act::exit());
    navigator.switchToGestureInput();
    navigator.listenForGestures("petar1", {applyZoomStep, applyPanStep});
}

} // namespace

void appendIntroduction(ScreenCatalogue& catalogue)
{
    for (int frame = 1; frame <= introductionPositions; ++frame)
        catalogue.append({std::string(scenes::introduction), "", {"Introduction", {{"frame", frame}}}, {}});
}

void appendOverviewMap(ScreenCatalogue& catalogue)
{
    catalogue.append({std::string(scenes::overviewMap), "peta10", {"OverviewMap", {}}, setupOverviewMap});
}

void appendInformationScreen(ScreenCatalogue& catalogue, InformationScreen screen, std::string_view websiteAddress,
                             WebsiteOpening opening)
{
    for (const InformationScreenRow& row : informationScreens) {
        if (row.screen != screen)
            continue;
        ScreenContent content{std::string(row.component), {}};
        if (!row.websiteButton.empty()) {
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

namespace {
bool usableScale(double scale) { return std::isfinite(scale) && scale > 0; }
} // namespace

ItemTransform applyZoomStep(const ItemTransform& target, double factorX, double factorY)
{
    // One factor for both axes keeps the aspect ratio; the object grows about its own origin.
    // Halves first, so that the mean of two huge factors does not overflow.
    const double factor = factorX / 2 + factorY / 2;
    ItemTransform zoomed = target;
    zoomed.scaleX *= factor;
    zoomed.scaleY *= factor;
    // A scale that overflowed or fell to nothing could never be zoomed back: the step is refused.
    if (!usableScale(zoomed.scaleX) || !usableScale(zoomed.scaleY))
        return target;
    return zoomed;
}

ItemTransform applyPanStep(const ItemTransform& target, double offsetX, double offsetY)
{
    ItemTransform moved = target;
    moved.x += offsetX;
    moved.y += offsetY;
    if (!std::isfinite(moved.x) || !std::isfinite(moved.y))
        return target; // an object moved to infinity could never be brought back
    return moved;
}

std::vector<std::string> qrCodeRows(std::string_view address)
{
    std::vector<std::string> rows;
    try {
        const auto code = qrcodegen::QrCode::encodeText(std::string(address).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
        for (int y = 0; y < code.getSize(); ++y) {
            std::string row;
            for (int x = 0; x < code.getSize(); ++x)
                row += code.getModule(x, y) ? '1' : '0';
            rows.push_back(std::move(row));
        }
    } catch (const qrcodegen::data_too_long&) {
        rows.clear(); // an address too long for a code shows as text only
    }
    return rows;
}

std::string qrCodePath(const std::vector<std::string>& rows)
{
    // One rectangle per run of dark modules in a row: a few hundred subpaths, drawn as one shape.
    std::string path;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        for (std::size_t x = 0; x < row.size();) {
            if (row[x] != '1') {
                ++x;
                continue;
            }
            std::size_t end = x;
            while (end < row.size() && row[end] == '1')
                ++end;
            const std::string run = std::to_string(end - x);
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "M" + std::string.
            path += 'M';
            path += std::to_string(x);
            path += ' ';
            path += std::to_string(y);
            path += 'h';
            path += run;
            path += "v1h-";
            path += run;
            path += 'z';
            x = end;
        }
    }
    return path;
}

} // namespace roadkiosk
