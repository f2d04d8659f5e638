/*
 * Checks how screens are addressed: a label and scene pair is made from a section or bridge code,
 * and one act leads home. The patterns sit in a table of made reference against expected strings,
 * so a further pattern needs only a row. The last test covers the section code itself, which keeps
 * its text as written and derives a shorter id.
 */
#include "screens/ScreenLabels.h"

#include <gtest/gtest.h>

#include <string>

namespace roadkiosk::testing {
namespace {

TEST(ScreenLabels, EachPatternGivesItsLabelAndScene)
{
    struct Case {
        ScreenRef made;
        std::string label;
        std::string scene;
    };
    // "00411" gives rs411, but "0041A" gives rs41A, so an id cannot come from parsing a number.
    const Case cases[] = {
        {mainMenuScreen(), "menu", "Scene 2"},
        {corridorListPage("ruashub12"), "ruashub12", "Scene 3"},
        {sectionInfoScreen("001"), "rs1", "Scene 4"},
        {sectionInfoScreen("042"), "rs42", "Scene 4"},
        {sectionInfoScreen("01311"), "rs1311", "Scene 4"},
        {sectionInfoScreen("00411"), "rs411", "Scene 4"},
        {sectionInfoScreen("0041A"), "rs41A", "Scene 4"},
        {sectionInfoScreen("010"), "rs10", "Scene 4"}, // only the leading zeros go
        {sectionPhotoScreen("008"), "ft8", "Scene 11"},
        {sectionMapScreen("003"), "pt3", "Scene 12"},
        {sectionSurveyScreen("00516"), "sv516", "Scene 13"},
        {bridgeListPage("bms4"), "bms4", "Scene 6"},
        {sectionBridgePage("b002"), "b002", "Scene 10"},
        {bridgeInfoScreen("001006"), "jb001006", "Scene 16"}, // a bridge code keeps its zeros
        {bridgePhotoPage('a', "001001"), "fta001001", "Scene 17"},
        {bridgePhotoPage('c', "001003"), "ftc001003", "Scene 17"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.made.label, c.label);
        EXPECT_EQ(c.made.scene, c.scene) << c.label;
    }
}

TEST(ScreenLabels, HomeNavigatesToTheMenuWithPlay)
{
    const Act home = homeAct();
    EXPECT_EQ(home.kind, Act::Kind::Navigate);
    EXPECT_EQ(home.mode, NavMode::Play);
    EXPECT_EQ(home.target, (ScreenRef{"menu", "Scene 2"}));
}

TEST(SectionCodes, KeepTheirZerosAsTextAndDropThemAsAnId)
{
    // Being constexpr, this pair is checked while compiling; a break in it stops the build, not
    // the test run.
    constexpr SectionCode code = "0041A";
    static_assert(code.text() == "0041A" && code.id() == "41A");
    EXPECT_EQ(SectionCode("000").id(), "000"); // nothing but zeros: nothing to drop to
    EXPECT_EQ(SectionCode(std::string_view("01911")).id(), "1911");
}

} // namespace
} // namespace roadkiosk::testing
