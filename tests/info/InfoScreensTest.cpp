/*
 * Checks the zoom and pan arithmetic on its own, then through a navigator on the map screen, and
 * then the controls and content of the other information screens. The navigator tests show a label
 * on a Kiosk, send it clicks or gesture steps, and read the result from its stage. The content
 * tests take a ScreenContent from that stage, or from a catalogue with one screen appended, and
 * read it by property name. Figures are compared as the texts a visitor would see, so a change of
 * format fails here as well as a change of value.
 */
#include "screens/info/GestureSteps.h"
#include "screens/info/InfoScreens.h"
#include "screens/info/QrCode.h"
#include "tests/support/Kiosk.h"
#include "tests/support/ShownContent.h"

#include <gtest/gtest.h>

#include <iterator>

namespace roadkiosk::testing {
namespace {

TEST(GestureSteps, ZoomAndPanAsATable)
{
    // A 'z' pair holds the factors for x and y, a 'p' pair the offsets. The steps are applied in
    // order, each to the result of the one before.
    struct Case {
        const char* name;
        std::vector<std::pair<char, std::pair<double, double>>> steps; // 'z' zoom, 'p' pan
        ItemTransform expected;
    };
    const ItemTransform placed{100, 200, 1, 1};
    // The limits come from the range of a double, about 1.8e308. Adding 1e308 and 1e308 before
    // halving would already give infinity, so the mean has to be formed without that sum. A
    // refused step returns its input whole: the second pan of 1e308 would reach infinity, so x
    // stays at 100 + 1e308.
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
        // The tolerance absorbs the rounding in products such as 1.1 * 1.1. It is absolute, so at
        // 1e308, where neighbouring doubles lie much further apart than 1e-12, the scale has to
        // match exactly.
        EXPECT_NEAR(t.scaleX, c.expected.scaleX, 1e-12) << c.name;
        EXPECT_NEAR(t.scaleY, c.expected.scaleY, 1e-12) << c.name;
    }
    // 200 halvings leave about 6e-61, tiny but still far above the smallest positive double, so
    // the scale has no reason to reach zero.
    ItemTransform shrunk = placed;
    for (int i = 0; i < 200; ++i)
        shrunk = applyZoomStep(shrunk, 0.5, 0.5);
    EXPECT_GT(shrunk.scaleX, 0) << "no lower bound";
}

struct OverviewMap : ::testing::Test {
    Kiosk kiosk;
    void SetUp() override
    {
        // These are the placements the tests below start from, and the ones petar1 must return to
        // when the map is entered again.
        kiosk.stage.freshTransforms = {{"petar1", {0, 0, 1, 1}}, {"kotaMarker1", {300, 400, 1, 1}}};
        kiosk.show("peta10", "Scene 5", NavMode::Stop);
    }
};

TEST_F(OverviewMap, SetupWiresHomeAndExitThenSwitchesToGestures)
{
    // Comparing the whole list also fixes the order, Home before Exit, and fails on an additional
    // control.
    EXPECT_EQ(kiosk.wired(), (std::vector<std::string>{"BTH9", "BTX9"}));
    EXPECT_TRUE(kiosk.stage.gestureInput);
    EXPECT_EQ(kiosk.stage.gestureClip, "petar1");
}

// A pan is added as given, not multiplied by the zoom before it: x goes from 300 to 280, not to
// 270 as it would with -20 * 1.5. The outer petar1 must keep its own transform although it is a
// gesture target too.
TEST_F(OverviewMap, AStepOnAnInnerObjectMovesOnlyThatObject)
{
    kiosk.navigator.zoomStep("kotaMarker1", 1.5, 1.5);
    kiosk.navigator.panStep("kotaMarker1", -20, 10);
    EXPECT_EQ(kiosk.stage.transforms["kotaMarker1"], (ItemTransform{280, 410, 1.5, 1.5}));
    EXPECT_EQ(kiosk.stage.transforms["petar1"], (ItemTransform{0, 0, 1, 1}));
}

// petar1 stands at scale 3 when Home is clicked. Coming back through the menu's BT4 must give
// scale 1 again, so the zoom may not outlive the visit.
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
        // Exit ends the run, so each case needs a Kiosk of its own.
        Kiosk kiosk;
        kiosk.show(c.label, c.scene, NavMode::Stop);
        // Home and Exit are looked up from the end of the list, which leaves a screen free to wire
        // other controls before them. With a single wired control, size() - 2 would wrap to a huge
        // index, and at() then throws instead of reading outside the list.
        EXPECT_EQ(kiosk.wired().back(), c.exit);
        EXPECT_EQ(kiosk.wired().at(kiosk.wired().size() - 2), c.home);
        kiosk.click(c.home);
        EXPECT_EQ(kiosk.label(), "menu");
        // Home has moved the display to the menu, so the screen is shown again before its own Exit
        // is clicked.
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
    // For example, 25 modules leave 8, which is version 2; a width of 24 would leave 7 and fail.
    EXPECT_EQ((modules - 17) % 4, 0) << "a QR code is 17 + 4 * version modules wide";
    // A finder pattern's outer ring begins the path: seven dark modules in the corner's first row.
    EXPECT_EQ(textOf(content, "qrPath").substr(0, 12), "M0 0h7v1h-7z");
    // Lower-case letters need a QR code's byte mode, which holds at most 2953 bytes even in the
    // largest version. 4000 of them cannot fit, and the answer is an empty list of rows, not an
    // exception.
    EXPECT_TRUE(qrCodeRows(std::string(4000, 'x')).empty()) << "too long for a code: text only";
    EXPECT_EQ(propertyOf<int>(content, "opensInBrowser"), 1) << "a desktop's website button opens a browser";
    EXPECT_EQ(textOf(content, "websiteId"), "BTW14");
}

TEST(InformationScreens, InTheKioskSessionTheWebsiteScreenSaysTheCodeIsTheWayToTheSite)
{
    ScreenCatalogue catalogue;
    // The opening is passed straight to the builder, so no Kiosk or stage is needed. The size is
    // asserted next because at(0) depends on it.
    appendInformationScreen(catalogue, InformationScreen::Website, testWebsite, WebsiteOpening::OnPhonesOnly);
    ASSERT_EQ(catalogue.size(), 1u);
    const ScreenContent& content = catalogue.at(0).content;
    EXPECT_EQ(propertyOf<int>(content, "opensInBrowser"), 0);
    EXPECT_EQ(textOf(content, "address"), testWebsite) << "the code still carries it";
}

// In "0110" the dark run starts at column 1 and is 2 wide, which gives "M1 0h2v1h-2z"; the row
// number becomes the y. "1001" has two runs and so two rectangles. Light rows and an empty code
// add nothing to the path, and the ten-module row shows that a width may have two digits.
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

// The summary's worked-out figures, by hand from the given ones: each corridor's mantap share is
// its good and fair shares together; the network's shares are its corridors' weighted by their km
// as the screen shows them (2090 km in all), rounded to one decimal, e.g. Baik 100737 / 2090.
TEST(RoadConditionSummary, TheNetworksFiguresAreItsCorridorsWeightedByTheirKilometres)
{
    ScreenCatalogue catalogue;
    appendInformationScreen(catalogue, InformationScreen::RoadConditions, "https://www.example.org/");
    const ScreenContent& content = catalogue.at(0).content;
    // "2.089 km" -> 2089, "48,2" -> 48.2, "62" -> 62.
    const auto number = [](std::string text) {
        // The dot separates thousands and is dropped, while the comma becomes the decimal point.
        // Units, spaces and percent signs fall away too. A text without a digit would leave
        // nothing for std::stod, which then throws and fails the test.
        std::string plain;
        for (const char c : text)
            if (c == ',')
                plain += '.';
            else if (c >= '0' && c <= '9')
                plain += c;
        return std::stod(plain);
    };

    struct Corridor {
        std::string name, mantap;
    };
    const Corridor expected[] = {
        {"Lintas Timur", "86%"},   {"Lintas Tengah", "78%"},  {"Penghubung I", "74%"}, {"Penghubung II", "68%"},
        {"Penghubung III", "72%"}, {"Penghubung IV", "63%"}, {"Metropolitan", "92%"},
    };
    const std::vector<ContentRecord> corridors = recordsOf(content, "corridors");
    // The loop indexes expected by the corridor's position, so a different count has to stop the
    // test here.
    ASSERT_EQ(corridors.size(), std::size(expected));
    double kilometres = 0;
    for (std::size_t i = 0; i < corridors.size(); ++i) {
        const ContentRecord& corridor = corridors[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(corridor.at("name"), expected[i].name);
        EXPECT_EQ(corridor.at("mantap"), expected[i].mantap);
        kilometres += number(corridor.at("length"));
        double sum = 0;
        for (const char* key : {"baik", "sedang", "rusakRingan", "rusakBerat"})
            sum += number(corridor.at(key));
        // The four condition shares of a corridor must cover its whole length.
        EXPECT_DOUBLE_EQ(sum, 100);
    }
    // 48,2 + 28,7 gives the 76,9% mantap expected below, and all four shares add up to 100. Shares
    // rounded one by one may miss 100 slightly, hence the tolerance on their sum.
    const auto network = propertyOf<std::vector<std::string>>(content, "networkShares");
    EXPECT_EQ(network, (std::vector<std::string>{"48,2", "28,7", "14,3", "8,8"}));
    double sum = 0;
    for (const std::string& share : network)
        sum += number(share);
    EXPECT_NEAR(sum, 100, 0.05);
    EXPECT_EQ(textOf(content, "networkMantap"), "76,9%");
    // The network's km is the data's sum, each corridor's too, each rounded on its own.
    EXPECT_EQ(textOf(content, "networkLength"), "2.089 km");
    // The corridor rows add up to 2090 while the network shows 2089, so a difference of 1 is
    // allowed.
    EXPECT_NEAR(number(textOf(content, "networkLength")), kilometres, 1);
}

} // namespace
} // namespace roadkiosk::testing
