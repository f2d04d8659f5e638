/*
 * Checks the timeline first as data and then in motion. The early tests walk the positions of one
 * shared catalogue for unique labels, unbroken scenes, their order and the counts of setups. The
 * later ones give each visit its own Kiosk, since showing a screen, clicking and ticking change
 * what the navigator and stage hold. They follow wired controls to their targets and measure how
 * long a notice plays before it rests.
 */
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace roadkiosk::testing {
namespace {

// At 30 positions a second, an advance from a notice lasts 1.5 s to about 4.5 s.
constexpr int shortestAdvanceTicks = 45;
// 135 / 30 = 4.5 s. It also bounds the measuring loop below, so an advance that finds no rest ends
// in a failed check, not an endless loop.
constexpr int longestAdvanceTicks = 135;

// Built on first use and then shared. It is const, so no test can change what the next one reads.
const ScreenCatalogue& timeline()
{
    static const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    return catalogue;
}

TEST(Timeline, LabelsAreUniqueWithinTheirScene)
{
    // The key holds the scene too, because a label need only be unique inside its scene. insert()
    // reports false in second for a pair already there.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Position& position : timeline().positions()) {
        if (!position.label.empty()) {
            EXPECT_TRUE(seen.insert({position.scene, position.label}).second) << position.scene << " " << position.label;
        }
    }
}

TEST(Timeline, EachSceneIsOneUnbrokenRun)
{
    // A scene enters this set when the walk leaves it. For the run A, A, B, A the last A is
    // already finished and fails. The empty start value of current keeps a nameless scene out of
    // the set.
    std::set<std::string> finished;
    std::string current;
    for (const Position& position : timeline().positions()) {
        if (position.scene != current) {
            EXPECT_FALSE(finished.count(position.scene)) << position.scene << " comes back";
            if (!current.empty())
                finished.insert(current);
            current = position.scene;
        }
    }
}

TEST(Timeline, StartsWithTheIntroductionThenTheMenu)
{
    // Positions 0 to 59 are the introduction, two seconds at 30 a second, so the menu stands at
    // index 60.
    for (std::size_t i = 0; i < 60; ++i) {
        EXPECT_EQ(timeline().at(i).scene, "Scene 1");
        EXPECT_TRUE(timeline().at(i).label.empty());
        EXPECT_FALSE(timeline().at(i).setup);
    }
    EXPECT_EQ(timeline().at(60).label, "menu");
    EXPECT_EQ(timeline().at(60).scene, "Scene 2");
    EXPECT_TRUE(timeline().at(60).setup);
}

TEST(Timeline, ScenesFollowInTheirFixedOrder)
{
    std::vector<std::string> scenes;
    // Only a change of scene is recorded, so a whole run gives one entry. The order is not numeric
    // and it matters: Scene 11 is followed by Scene 7, Scene 12 by Scene 5 and Scene 13 by Scene
    // 15, the same pairs in which a notice comes to rest in the tests below.
    for (const Position& position : timeline().positions())
        if (scenes.empty() || scenes.back() != position.scene)
            scenes.push_back(position.scene);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Scene 1", "Scene 2", "Scene 3", "Scene 4", "Scene 6", "Scene 10",
                                                "Scene 16", "Scene 17", "Scene 9", "Scene 14", "Scene 11", "Scene 7",
                                                "Scene 12", "Scene 5", "Scene 13", "Scene 15"}));
}

TEST(Timeline, HasEveryLabelOfEverySceneAndASetupWhereTheFamiliesSay)
{
    std::map<std::string, std::size_t> labelled, withSetup;
    for (const Position& position : timeline().positions()) {
        labelled[position.scene] += position.label.empty() ? 0 : 1;
        withSetup[position.scene] += position.setup ? 1 : 0;
    }
    // Each pair is labels, then setups. Where labels exceed setups the rest are notices that
    // advance: Scene 11 has 88 - 7 = 81 of them. Scene 7 is the reverse, one setup on a position
    // without a label.
    const std::map<std::string, std::pair<std::size_t, std::size_t>> expected = {
        {"Scene 2", {1, 1}},   {"Scene 3", {8, 8}},   {"Scene 4", {88, 88}}, {"Scene 5", {1, 1}},
        {"Scene 6", {7, 7}},   {"Scene 9", {1, 1}},   {"Scene 10", {3, 3}},  {"Scene 11", {88, 7}},
        {"Scene 12", {88, 3}}, {"Scene 13", {88, 3}}, {"Scene 14", {1, 1}},  {"Scene 15", {1, 1}},
        {"Scene 16", {4, 4}},  {"Scene 17", {12, 12}}, {"Scene 7", {0, 1}},
    };
    for (const auto& [scene, counts] : expected) {
        EXPECT_EQ(labelled[scene], counts.first) << scene;
        EXPECT_EQ(withSetup[scene], counts.second) << scene;
    }
    // Summed over all scenes met, not just those in the table. The table's setups already add up
    // to 141, so a setup in Scene 1 would show here.
    std::size_t setups = 0;
    for (const auto& entry : withSetup)
        setups += entry.second;
    EXPECT_EQ(setups, 141u);
    EXPECT_TRUE(timeline().positions().back().setup);
}

TEST(Timeline, EveryTargetOfEveryWiredControlExists)
{
    Kiosk kiosk;
    std::size_t acts = 0;
    for (std::size_t i = 0; i < kiosk.catalogue.size(); ++i) {
        const Position& position = kiosk.catalogue.at(i);
        if (!position.setup)
            continue;
        // The setup is called directly, without moving to its position, as only the controls it
        // wires are of interest.
        position.setup(kiosk.navigator);
        for (const WiredControl& w : kiosk.navigator.wiredControls()) {
            if (w.act.kind != Act::Kind::Navigate && w.act.kind != Act::Kind::RemovePicturesThenNavigate)
                continue;
            // A target without a scene means the scene its control stands in.
            const std::string& scene = w.act.target.scene.empty() ? position.scene : w.act.target.scene;
            EXPECT_TRUE(kiosk.catalogue.find(scene, w.act.target.label))
                << w.controlId << " on " << position.label << " names " << scene << "/" << w.act.target.label;
            ++acts;
        }
        kiosk.navigator.showScreen({"menu", "Scene 2"}, NavMode::Stop); // a fresh visit for the next setup
    }
    // Guards against passing with nothing checked, should the setups stop wiring controls.
    EXPECT_GT(acts, 500u);
}

TEST(Timeline, EveryLabelWithoutASetupAdvancesToARestWithinFourAndAHalfSeconds)
{
    for (std::size_t i = 60; i < timeline().size(); ++i) {
        const Position& position = timeline().at(i);
        if (position.setup || position.label.empty())
            continue;
        Kiosk kiosk;
        const int ticks = kiosk.show(position.label, position.scene);
        EXPECT_LE(ticks, longestAdvanceTicks) << position.label;
        EXPECT_TRUE(kiosk.navigator.currentPosition().setup) << position.label;
        EXPECT_FALSE(kiosk.navigator.playing()) << position.label;
    }
}

// Every photo, map and survey button of every section sheet, as a visitor taps it.
TEST(Timeline, EveryMissingPhotoMapOrSurveyShowsOneSteadyNoticeForOneAndAHalfToFourAndAHalfSeconds)
{
    struct Run {
        std::string control; // the sheet's button, before the SectionCode
        std::string scene, labelPrefix;
        std::set<std::string> ownScreens; // the sections with a screen of their own there
        std::size_t missing;
        std::string restScene, restLabel;
    };
    // The missing counts are the 88 sheets less the sections listed: 88 - 7 = 81 and 88 - 3 = 85.
    const Run runs[] = {
        {"BTFT4", "Scene 11", "ft", {"001", "002", "003", "008", "042", "009", "010"}, 81, "Scene 7", ""},
        {"BTPT4", "Scene 12", "pt", {"001", "002", "003"}, 85, "Scene 5", "peta10"},
        {"BTS4", "Scene 13", "sv", {"001", "002", "003"}, 85, "Scene 15", "datakondisi"},
    };
    for (const Run& run : runs) {
        std::size_t measured = 0;
        for (const Position& sheet : timeline().positions()) {
            if (sheet.scene != "Scene 4")
                continue;
            Kiosk kiosk;
            kiosk.show(sheet.label, sheet.scene);
            const std::vector<std::string> wired = kiosk.wired();
            // The button is looked up by its prefix because its id ends in the full code, zeros
            // included, which the sheet's label has lost: rs11 carries BTFT4011.
            const auto control = std::find_if(wired.begin(), wired.end(),
                                              [&](const std::string& id) { return id.starts_with(run.control); });
            ASSERT_NE(control, wired.end()) << sheet.label << " has no " << run.control;
            // Dropping the two letters "rs" leaves the id that the target label ends in, so rs11
            // leads to ft11.
            const std::string id = sheet.label.substr(2), where = sheet.label + " " + *control;
            kiosk.navigator.controlClicked(*control);
            EXPECT_EQ(kiosk.scene(), run.scene) << where;
            EXPECT_EQ(kiosk.label(), run.labelPrefix + id) << where;
            if (run.ownScreens.count(control->substr(run.control.size()))) {
                EXPECT_FALSE(kiosk.navigator.playing()) << where << " rests on its own screen";
                continue;
            }
            ++measured;
            // A copy, because the stage's content is replaced while the loop runs.
            const ScreenContent notice = kiosk.stage.content;
            EXPECT_EQ(notice.component, "Notice") << where;
            int ticks = 0;
            // The bound lets ticks reach 136, one past the limit, so that the check after the loop
            // fails for an advance that is too long.
            while (kiosk.navigator.playing() && ticks <= longestAdvanceTicks) {
                ASSERT_EQ(kiosk.stage.content, notice) << where << ": another picture after " << ticks << " ticks";
                kiosk.navigator.tick();
                ++ticks;
            }
            EXPECT_GE(ticks, shortestAdvanceTicks) << where;
            EXPECT_LE(ticks, longestAdvanceTicks) << where;
            EXPECT_FALSE(kiosk.navigator.playing()) << where;
            EXPECT_NE(kiosk.stage.content, notice) << where << " rests on the notice";
            EXPECT_EQ(kiosk.scene(), run.restScene) << where;
            EXPECT_EQ(kiosk.label(), run.restLabel) << where;
        }
        EXPECT_EQ(measured, run.missing) << run.scene;
    }
}

TEST(Timeline, NoticesRestWhereAUserCanGoOn)
{
    struct Case {
        std::string control, scene, label;
    };
    for (const Case& c : {Case{"BTFT4011", "Scene 7", ""}, Case{"BTPT4011", "Scene 5", "peta10"},
                          Case{"BTS4011", "Scene 15", "datakondisi"}}) {
        // Nothing is ticked here, yet the resting screen is expected: click() plays the advance
        // out, whereas controlClicked() above leaves the notice playing.
        Kiosk kiosk;
        kiosk.show("rs11", "Scene 4");
        kiosk.click(c.control);
        EXPECT_EQ(kiosk.scene(), c.scene) << c.control;
        EXPECT_EQ(kiosk.label(), c.label) << c.control;
    }
    Kiosk kiosk;
    // Starts from a photo screen of its own, not a sheet. Section 008 has a photo but no map, so
    // the map button ends on peta10, and the layer must be empty there.
    kiosk.show("ft8", "Scene 11");
    kiosk.click("BTPT11008");
    EXPECT_EQ(kiosk.label(), "peta10");
    EXPECT_TRUE(kiosk.stage.layer.empty());
}

} // namespace
} // namespace roadkiosk::testing
