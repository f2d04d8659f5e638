#include "screens/info/InfoScreens.h"
#include "tests/support/Kiosk.h"
#include "tests/support/ShownContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace roadkiosk::testing {
namespace {

TEST(GestureSteps, ZoomAndPanAsATable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<char, std::pair<double, double>>> steps; // 'z' zoom, 'p' pan
        ItemTransform expected;
    };
    const ItemTransform placed{100, 200, 1, 1};
    const Case cases[] = {
        {"uneven factors give their mean on both axes", {{'z', {1.2, 1.0}}}, {100, 200, 1.1, 1.1}},
        {"two steps multiply", {{'z', {1.1, 1.1}}, {'z', {1.1, 1.1}}}, {100, 200, 1.21, 1.21}},
        {"a pan adds its offsets", {{'p', {30, -10}}}, {130, 190, 1, 1}},
        {"zoom about the origin leaves the position", {{'z', {2, 2}}, {'p', {5, 5}}}, {105, 205, 2, 2}},
        {"the mean of two huge factors does not overflow", {{'z', {1e308, 1e308}}}, {100, 200, 1e308, 1e308}},
        {"a step that would overflow the scale is refused", {{'z', {1e308, 1e308}}, {'z', {10, 10}}},
         {100, 200, 1e308, 1e308}},
        {"a step to a scale of nothing is refused", {{'z', {0, 0}}}, {100, 200, 1, 1}},
        {"a pan to infinity is refused", {{'p', {1e308, 0}}, {'p', {1e308, 0}}}, {100 + 1e308, 200, 1, 1}},
    };
    for (const Case& c : cases) {
        ItemTransform t = placed;
        for (const auto& [kind, values] : c.steps)
            t = kind == 'z' ? applyZoomStep(t, values.first, values.second) : applyPanStep(t, values.first, values.second);
        EXPECT_DOUBLE_EQ(t.x, c.expected.x) << c.name;
        EXPECT_DOUBLE_EQ(t.y, c.expected.y) << c.name;
        EXPECT_NEAR(t.scaleX, c.expected.scaleX, 1e-12) << c.name;
        EXPECT_NEAR(t.scaleY, c.expected.scaleY, 1e-12) << c.name;
    }
    ItemTransform shrunk = placed;
    for (int i = 0; i < 200; ++i)
        shrunk = applyZoomStep(shrunk, 0.5, 0.5);
    EXPECT_GT(shrunk.scaleX, 0) << "no lower bound";
}

struct OverviewMap : ::testing::Test {
    Kiosk kiosk;
    void SetUp() override
    {
        kiosk.stage.freshTransforms = {{"petar1", {0, 0, 1, 1}}, {"kotaMarker1", {300, 400, 1, 1}}};
        kiosk.show("peta10", "Scene 5", NavMode::Stop);
    }
};

TEST_F(OverviewMap, SetupWiresHomeAndExitThenSwitchesToGestures)
{
    EXPECT_EQ(kiosk.wired(), (std::vector<std::string>{"BTH9", "BTX9"}));
    EXPECT_TRUE(kiosk.stage.gestureInput);
    EXPECT_EQ(kiosk.stage.gestureClip, "petar1");
}

TEST_F(OverviewMap, AStepOnAnInnerObjectMovesOnlyThatObject)
{
    kiosk.navigator.zoomStep("kotaMarker1", 1.5, 1.5);
    kiosk.navigator.panStep("kotaMarker1", -20, 10);
    EXPECT_EQ(kiosk.stage.transforms["kotaMarker1"], (ItemTransform{280, 410, 1.5, 1.5}));
    EXPECT_EQ(kiosk.stage.transforms["petar1"], (ItemTransform{0, 0, 1, 1}));
}

TEST_F(OverviewMap, ReenteringShowsTheMapAsPlacedAndGesturesStayOn)
{
    kiosk.navigator.zoomStep("petar1", 3, 3);
    kiosk.click("BTH9");
    EXPECT_TRUE(kiosk.stage.gestureInput) << "the switch lasts the whole run";
    kiosk.navigator.zoomStep("petar1", 3, 3); // no listener on the menu
    kiosk.click("BT4");
    EXPECT_EQ(kiosk.stage.transforms["petar1"], (ItemTransform{0, 0, 1, 1}));
    EXPECT_EQ(kiosk.label(), "peta10");
}

TEST(InformationScreens, EachWiresHomeThenExitAndHomeShowsTheMenu)
{
    struct Case {
        std::string label, scene, home, exit;
    };
    for (const Case& c : {Case{"datakondisi", "Scene 15", "BTHIF1", "BTXIF1"}, Case{"anime", "Scene 9", "BTH9A", "BTX9A"},
                          Case{"situs1", "Scene 14", "BTHS14", "BTXS14"}}) {
        Kiosk kiosk;
        kiosk.show(c.label, c.scene, NavMode::Stop);
        EXPECT_EQ(kiosk.wired().back(), c.exit);
        EXPECT_EQ(kiosk.wired().at(kiosk.wired().size() - 2), c.home);
        kiosk.click(c.home);
        EXPECT_EQ(kiosk.label(), "menu");
        kiosk.show(c.label, c.scene, NavMode::Stop);
        kiosk.click(c.exit);
        EXPECT_TRUE(kiosk.stage.ended);
    }
}

TEST(InformationScreens, TheWebsiteScreenShowsItsAddressAndItsCode)
{
    Kiosk kiosk;
    kiosk.show("situs1", "Scene 14", NavMode::Stop);
    const ScreenContent& content = kiosk.stage.content;
    EXPECT_EQ(textOf(content, "address"), testWebsite);
    const int modules = propertyOf<int>(content, "qrModules");
    EXPECT_GE(modules, 21) << "version 1 or larger";
    EXPECT_EQ((modules - 17) % 4, 0) << "a QR code is 17 + 4 * version modules wide";
    // A finder pattern's outer ring begins the path: seven dark modules in the corner's first row.
    EXPECT_EQ(textOf(content, "qrPath").substr(0, 12), "M0 0h7v1h-7z");
    EXPECT_TRUE(qrCodeRows(std::string(4000, 'x')).empty()) << "too long for a code: text only";
    EXPECT_EQ(propertyOf<int>(content, "opensInBrowser"), 1) << "a desktop's website button opens a browser";
    EXPECT_EQ(textOf(content, "websiteId"), "BTW14");
}

TEST(InformationScreens, InTheKioskSessionTheWebsiteScreenSaysTheCodeIsTheWayToTheSite)
{
    ScreenCatalogue catalogue;
    appendInformationScreen(catalogue, InformationScreen::Website, testWebsite, WebsiteOpening::OnPhonesOnly);
    ASSERT_EQ(catalogue.size(), 1u);
    const ScreenContent& content = catalogue.at(0).content;
    EXPECT_EQ(propertyOf<int>(content, "opensInBrowser"), 0);
    EXPECT_EQ(textOf(content, "address"), testWebsite) << "the code still carries it";
}

TEST(InformationScreens, TheCodePathHasOneRectanglePerRunOfDarkModules)
{
    struct Case {
        std::vector<std::string> rows;
        std::string path;
    };
    for (const Case& c : {Case{{}, ""}, Case{{"000", "000"}, ""}, Case{{"1"}, "M0 0h1v1h-1z"},
                          Case{{"0110", "1001"}, "M1 0h2v1h-2zM0 1h1v1h-1zM3 1h1v1h-1z"},
                          Case{{"1111111111"}, "M0 0h10v1h-10z"}})
        EXPECT_EQ(qrCodePath(c.rows), c.path) << c.rows.size();
}

// The summary must agree with itself: the network's shares are its corridors' shares weighted by
// the corridors' km as the screen shows them, rounded to one decimal, and each corridor's mantap
// share is its good and fair shares together.
TEST(RoadConditionSummary, TheNetworksFiguresAreItsCorridorsWeightedByTheirKilometres)
{
    ScreenCatalogue catalogue;
    appendInformationScreen(catalogue, InformationScreen::RoadConditions, "https://www.example.org/");
    const std::vector<ContentProperty>& properties = catalogue.at(0).content.properties;
    const auto property = [&](const std::string& name) {
        const auto found = std::find_if(properties.begin(), properties.end(),
                                        [&](const ContentProperty& p) { return p.name == name; });
        EXPECT_NE(found, properties.end()) << name;
        return found == properties.end() ? ContentProperty{} : *found;
    };
    // "2.089 km" -> 2089, "76,9%" -> 76.9, "62" -> 62.
    const auto number = [](std::string text) {
        std::string plain;
        for (const char c : text)
            if (c == ',')
                plain += '.';
            else if (c >= '0' && c <= '9')
                plain += c;
        return std::stod(plain);
    };
    const auto oneDecimal = [](double share) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(1) << share;
        std::string text = out.str();
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    };

    const auto corridors = std::get<std::vector<ContentRecord>>(property("corridors").value);
    ASSERT_EQ(corridors.size(), 7u);
    const char* shareKeys[] = {"baik", "sedang", "rusakRingan", "rusakBerat"};
    double kilometres = 0, mantap = 0;
    double weighted[4] = {};
    for (const ContentRecord& corridor : corridors) {
        SCOPED_TRACE(corridor.at("name"));
        const double km = number(corridor.at("length"));
        kilometres += km;
        mantap += km * number(corridor.at("mantap"));
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            weighted[i] += km * number(corridor.at(shareKeys[i]));
            sum += number(corridor.at(shareKeys[i]));
        }
        EXPECT_DOUBLE_EQ(sum, 100);
        EXPECT_DOUBLE_EQ(number(corridor.at("mantap")), number(corridor.at("baik")) + number(corridor.at("sedang")));
    }
    const auto network = std::get<std::vector<std::string>>(property("networkShares").value);
    ASSERT_EQ(network.size(), 4u);
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(network[static_cast<std::size_t>(i)], oneDecimal(weighted[i] / kilometres)) << shareKeys[i];
        sum += number(network[static_cast<std::size_t>(i)]);
    }
    EXPECT_NEAR(sum, 100, 0.05);
    EXPECT_EQ(std::get<std::string>(property("networkMantap").value), oneDecimal(mantap / kilometres) + "%");
    // The network's km is the data's sum, each corridor's too, each rounded on its own.
    EXPECT_NEAR(number(std::get<std::string>(property("networkLength").value)), kilometres, 1);
}

} // namespace
} // namespace roadkiosk::testing
