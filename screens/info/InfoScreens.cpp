#include "screens/info/InfoScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"

#include <qrcodegen/qrcodegen.hpp>

#include <cmath>
#include <span>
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

// The road-condition summary's figures. The kilometres are the sums of `panjang` over the sections
// of each corridor's files, rounded to whole km; the condition shares are the survey office's, not
// in any data file. The mantap shares and the network's shares follow from these.
struct ConditionCorridorRow {
    std::string_view name;
    std::string_view length; // as a visitor reads it
    int shares[4]; // Baik, Sedang, Rusak Ringan, Rusak Berat, in whole percent
    std::span<const std::string_view> files; // the corridor files that hold its sections
};

constexpr std::string_view lintasTimurFiles[] = {"FXML/LINTIMJAMBI.xml", "FXML/LINTIMLAMPUNG.xml"};
constexpr std::string_view lintasTengahFiles[] = {"FXML/LINTENGJAMBI.xml", "FXML/LINTENGLAMPUNG.xml"};
constexpr std::string_view penghubungIFiles[] = {"FXML/LINHUBI.xml"};
constexpr std::string_view penghubungIIFiles[] = {"FXML/LINHUBII.xml"};
constexpr std::string_view penghubungIIIFiles[] = {"FXML/LINHUBIII.xml"};
constexpr std::string_view penghubungIVFiles[] = {"FXML/LINHUBIV.xml"};
constexpr std::string_view metropolitanFiles[] = {"FXML/LINMETRO.xml"};

constexpr ConditionCorridorRow conditionCorridors[] = {
    {"Lintas Timur", "454 km", {62, 24, 9, 5}, lintasTimurFiles},
    {"Lintas Tengah", "640 km", {48, 30, 14, 8}, lintasTengahFiles},
    {"Penghubung I", "182 km", {41, 33, 16, 10}, penghubungIFiles},
    {"Penghubung II", "246 km", {37, 31, 19, 13}, penghubungIIFiles},
    {"Penghubung III", "160 km", {45, 27, 17, 11}, penghubungIIIFiles},
    {"Penghubung IV", "255 km", {29, 34, 22, 15}, penghubungIVFiles},
    {"Metropolitan", "153 km", {70, 22, 6, 2}, metropolitanFiles},
};

// The files' sum rounded once, so not the sum of the corridors' rounded km.
constexpr std::string_view conditionNetworkLength = "2.089 km";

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

// "2.089 km" -> 2089: the thousands point and the unit are left out.
long long shownKilometres(std::string_view length)
{
    long long kilometres = 0;
    for (const char c : length)
        if (c >= '0' && c <= '9')
            kilometres = kilometres * 10 + (c - '0');
    return kilometres;
}

// A share of whole parts in percent, rounded half up to one decimal: 100737 / 2090 -> "48,2".
std::string oneDecimalShare(long long parts, long long whole)
{
    if (whole <= 0)
        return "0,0";
    const long long tenths = (20 * parts + whole) / (2 * whole);
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
}

void addRoadConditions(ScreenContent& content)
{
    std::vector<ContentRecord> corridors;
    // The network's shares weigh each corridor by its km as the screen shows them.
    long long kilometres = 0;
    long long weighted[4] = {};
    for (const ConditionCorridorRow& row : conditionCorridors) {
        std::string files; // one path a line, for the check that adds them up
        for (const std::string_view file : row.files) {
            if (!files.empty())
                files += '\n';
            files += file;
        }
        const long long km = shownKilometres(row.length);
        kilometres += km;
        for (std::size_t i = 0; i < 4; ++i)
            weighted[i] += km * row.shares[i];
        corridors.push_back({{"name", std::string(row.name)},
                             {"length", std::string(row.length)},
                             {"mantap", std::to_string(row.shares[0] + row.shares[1]) + '%'},
                             {"baik", std::to_string(row.shares[0])},
                             {"sedang", std::to_string(row.shares[1])},
                             {"rusakRingan", std::to_string(row.shares[2])},
                             {"rusakBerat", std::to_string(row.shares[3])},
                             {"files", std::move(files)}});
    }
    std::vector<std::string> networkShares;
    for (const long long parts : weighted)
        networkShares.push_back(oneDecimalShare(parts, kilometres));
    // Rounded on its own, not as the sum of the two rounded shares.
    const std::string networkMantap = oneDecimalShare(weighted[0] + weighted[1], kilometres) + '%';
    content.properties.push_back({"networkLength", std::string(conditionNetworkLength)});
    content.properties.push_back({"networkMantap", networkMantap});
    content.properties.push_back({"networkShares", std::move(networkShares)});
    content.properties.push_back({"corridors", std::move(corridors)});
}

// The overview map's controls: the map that pinches and pans, and the footer's.
struct OverviewMapControls {
    std::string_view map;
    std::string_view home;
    std::string_view exit;
};
constexpr OverviewMapControls overviewMapControls{"petar1", "BTH9", "BTX9"};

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
    return {"OverviewMap",
            {{"towns", std::move(towns)},
             {"mapId", std::string(overviewMapControls.map)},
             {"homeId", std::string(overviewMapControls.home)},
             {"exitId", std::string(overviewMapControls.exit)}}};
}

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
    navigator.wireClick(std::string(overviewMapControls.home), homeAct());
    navigator.wireClick(std::string(overviewMapControls.exit), Act::exit());
    navigator.switchToGestureInput();
    navigator.listenForGestures(std::string(overviewMapControls.map), {applyZoomStep, applyPanStep});
}

} // namespace

void appendIntroduction(ScreenCatalogue& catalogue)
{
    for (int frame = 1; frame <= introductionPositions; ++frame)
        catalogue.append({std::string(scenes::introduction), "", {"Introduction", {{"frame", frame}}}, {}});
}

void appendOverviewMap(ScreenCatalogue& catalogue)
{
    catalogue.append({std::string(scenes::overviewMap), "peta10", overviewMapContent(), setupOverviewMap});
}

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
