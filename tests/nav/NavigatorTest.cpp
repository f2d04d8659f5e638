#include "screens/menu/MenuScreens.h"
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <set>

namespace roadkiosk::testing {
namespace {

using Ids = std::vector<std::string>;

TEST(StartUp, PlaysTheIntroductionIntoTheMenu)
{
    Kiosk kiosk;
    kiosk.navigator.start();
    EXPECT_EQ(kiosk.navigator.position(), 1u);
    EXPECT_TRUE(kiosk.navigator.playing());
    EXPECT_TRUE(kiosk.stage.ticking);

    EXPECT_EQ(settle(kiosk.navigator), 60);
    EXPECT_EQ(kiosk.navigator.position(), 61u);
    EXPECT_EQ(kiosk.label(), "menu");
    EXPECT_EQ(kiosk.scene(), "Scene 2");
    EXPECT_FALSE(kiosk.navigator.playing());
    EXPECT_FALSE(kiosk.stage.ticking);
    EXPECT_EQ(kiosk.wired(), (Ids{"BTX0", "BT1", "BT2", "BT3", "BT4", "BT5", "BT6"}));
}

TEST(StartUp, HomeLaterShowsTheMenuWithoutTheIntroduction)
{
    Kiosk kiosk;
    kiosk.navigator.start();
    settle(kiosk.navigator);
    kiosk.click("BT1");
    const std::size_t shownBefore = kiosk.stage.contentShown;

    kiosk.click("BTH1");

    EXPECT_EQ(kiosk.label(), "menu");
    EXPECT_EQ(kiosk.stage.contentShown, shownBefore + 1);
}

TEST(MainMenu, EachEntryRestsOnItsBranchAtOnce)
{
    struct Case {
        std::string control, label, scene;
    };
    for (const Case& c : {Case{"BT1", "ruaslintim", "Scene 3"}, Case{"BT2", "bms1", "Scene 6"},
                          Case{"BT3", "datakondisi", "Scene 15"}, Case{"BT4", "peta10", "Scene 5"},
                          Case{"BT5", "situs1", "Scene 14"}, Case{"BT6", "anime", "Scene 9"}}) {
        Kiosk kiosk;
        kiosk.show("menu", "Scene 2");
        EXPECT_EQ(kiosk.click(c.control), 0) << c.control;
        EXPECT_EQ(kiosk.label(), c.label) << c.control;
        EXPECT_EQ(kiosk.scene(), c.scene) << c.control;
        EXPECT_FALSE(kiosk.wired().empty()) << c.control;
    }
}

TEST(ShowScreen, StopAndPlayToAScreenWithASetupEndTheSame)
{
    Kiosk stop, play;
    stop.show("rs1", "Scene 4", NavMode::Stop);
    play.show("rs1", "Scene 4", NavMode::Play);

    EXPECT_EQ(stop.navigator.position(), play.navigator.position());
    EXPECT_FALSE(stop.navigator.playing());
    EXPECT_FALSE(play.navigator.playing());
    EXPECT_EQ(stop.wired(), play.wired());
    EXPECT_EQ(stop.stage.reads.size(), 1u);
    EXPECT_EQ(play.stage.reads.size(), 1u);
}

TEST(ShowScreen, StopRestsOnALabelWithoutASetupAndPlayAdvancesFromIt)
{
    Kiosk stop, play;
    stop.show("ft11", "Scene 11", NavMode::Stop);
    play.show("ft11", "Scene 11", NavMode::Play);

    EXPECT_EQ(stop.label(), "ft11");
    EXPECT_TRUE(stop.wired().empty());
    EXPECT_EQ(play.scene(), "Scene 7");
    EXPECT_EQ(play.wired(), (Ids{"BTH10A", "BTX10A"}));
}

TEST(ShowScreen, ATargetWithoutASceneIsFoundInTheCurrentScene)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    kiosk.click("N1");
    EXPECT_EQ(kiosk.label(), "ruaslintengj");
    EXPECT_EQ(kiosk.scene(), "Scene 3");
}

TEST(ShowScreen, ALabelItsSceneLacksChangesNothing)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    const std::size_t position = kiosk.navigator.position();
    kiosk.navigator.showScreen({"rs1", "Scene 3"}, NavMode::Play);
    kiosk.navigator.showScreen({"nowhere", {}}, NavMode::Stop);
    EXPECT_EQ(kiosk.navigator.position(), position);
}

TEST(ScreenVisits, EnteringAgainRunsTheSetupAgainAndAClickStillActsOnce)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    kiosk.click("N1");
    kiosk.click("F2");
    ASSERT_EQ(kiosk.label(), "ruaslintim");
    const std::size_t shown = kiosk.stage.contentShown;

    kiosk.click("N1");

    EXPECT_EQ(kiosk.label(), "ruaslintengj");
    EXPECT_EQ(kiosk.stage.contentShown, shown + 1);
}

TEST(ScreenVisits, WiringBelongsToTheVisit)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    kiosk.click("N1");
    // N1 stood on the page just left; the shown page has no such act.
    kiosk.navigator.controlClicked("N1");
    EXPECT_EQ(kiosk.label(), "ruaslintengj");
}

TEST(Exit, EndsAtOnceAndNothingIsHandledAfter)
{
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    kiosk.click("BTX001");
    ASSERT_TRUE(kiosk.navigator.ended());
    ASSERT_TRUE(kiosk.stage.ended);

    kiosk.navigator.controlClicked("BTH001");
    kiosk.stage.finishReads({{"FXML/LINTIMJAMBI.xml", "<r><inforuas><namaruas>X</namaruas></inforuas></r>"}});
    kiosk.navigator.tick();

    EXPECT_EQ(kiosk.label(), "rs1");
    EXPECT_TRUE(kiosk.stage.fields.empty());
}

TEST(Exit, TheSameIdEndsTheProgramOnEachScreenThatCarriesIt)
{
    for (const std::string label : {"rs1", "ft1"}) {
        Kiosk kiosk;
        kiosk.show(label, label == "rs1" ? "Scene 4" : "Scene 11");
        kiosk.click("BTX001");
        EXPECT_TRUE(kiosk.stage.ended) << label;
    }
}

TEST(Exit, OnAPhotoScreenLeavesBothPhotosShown)
{
    Kiosk kiosk;
    kiosk.show("ft1", "Scene 11");
    kiosk.stage.finishPictures({"FOTO/001A.JPG", "FOTO/001B.JPG"});
    kiosk.click("BTX001");
    EXPECT_TRUE(kiosk.stage.ended);
    EXPECT_EQ(kiosk.stage.layerPaths(), (Ids{"FOTO/001A.JPG", "FOTO/001B.JPG"}));
}

TEST(InertControls, AClickOnAPlacedButtonWithoutAnActChangesNothing)
{
    Kiosk kiosk;
    kiosk.show("bms1", "Scene 6");
    const std::size_t shown = kiosk.stage.contentShown;
    for (const char* inert : {"BTB4", "BTHSTR1", "BTXSTR1", "NSTR1", "BT0"})
        kiosk.navigator.controlClicked(inert);
    EXPECT_EQ(kiosk.label(), "bms1");
    EXPECT_EQ(kiosk.stage.contentShown, shown);
    EXPECT_FALSE(kiosk.stage.ended);
}

TEST(Website, EachTapOpensTheAddressOnceAndTheScreenStays)
{
    Kiosk kiosk;
    kiosk.show("situs1", "Scene 14", NavMode::Stop);
    EXPECT_EQ(kiosk.wired(), (Ids{"BTW14", "BTHS14", "BTXS14"}));
    const std::size_t shown = kiosk.stage.contentShown;

    kiosk.click("BTW14");
    kiosk.click("BTW14");

    EXPECT_EQ(kiosk.stage.opened, (Ids{testWebsite, testWebsite}));
    EXPECT_EQ(kiosk.label(), "situs1");
    EXPECT_EQ(kiosk.stage.contentShown, shown);
    kiosk.click("BTHS14");
    EXPECT_EQ(kiosk.label(), "menu");
}

TEST(CorridorLists, NextSevenTimesReachesTheLastPageAndPreviousReturns)
{
    const Ids chain = {"ruaslintim", "ruaslintengj", "ruaslintengl", "ruashub12",
                       "ruashub34",  "ruasmetro1",   "ruasmetro2",   "ruastotal"};
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3", NavMode::Stop);
    for (std::size_t n = 1; n < chain.size(); ++n) {
        kiosk.click("N" + std::to_string(n));
        EXPECT_EQ(kiosk.label(), chain[n]);
    }
    for (std::size_t n = chain.size(); n > 1; --n) {
        kiosk.click("F" + std::to_string(n));
        EXPECT_EQ(kiosk.label(), chain[n - 2]);
    }
}

TEST(CorridorLists, PagesWireHomeExitNextPreviousThenTheirEntries)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    EXPECT_EQ(kiosk.wired(), (Ids{"BTH1", "BTX1", "N1", "BTR1", "BTR2", "BTR3", "BTR8", "BTR42", "BTR9", "BTR10"}));
    kiosk.show("ruastotal", "Scene 3");
    EXPECT_EQ(kiosk.wired(), (Ids{"BTH8", "BTX8", "F8"}));
    kiosk.show("ruasmetro2", "Scene 3");
    EXPECT_EQ(kiosk.wired().at(4), "BTR516");
}

TEST(CorridorLists, EntriesLeadToTheirSectionAndBackToTheirPage)
{
    struct Case {
        std::string page, entry, section, code;
    };
    for (const Case& c : {Case{"ruasmetro1", "BTR41A", "rs41A", "0041A"}, Case{"ruasmetro2", "BTR516", "rs516", "00516"},
                          Case{"ruaslintengj", "BTR1311", "rs1311", "01311"}, Case{"ruaslintim", "BTR42", "rs42", "042"}}) {
        Kiosk kiosk;
        kiosk.show(c.page, "Scene 3");
        kiosk.click(c.entry);
        EXPECT_EQ(kiosk.label(), c.section);
        EXPECT_EQ(kiosk.scene(), "Scene 4");
        kiosk.click("F" + c.code);
        EXPECT_EQ(kiosk.label(), c.page);
    }
}

TEST(CorridorLists, EveryListedEntryLeadsToADifferentSectionScreen)
{
    std::set<std::string> targets;
    for (const CorridorListPageRow& page : corridorListPages()) {
        Kiosk kiosk;
        kiosk.show(std::string(page.label), "Scene 3");
        for (const WiredControl& w : kiosk.navigator.wiredControls()) {
            if (w.controlId.starts_with("BTR")) {
                EXPECT_TRUE(targets.insert(w.act.target.label).second) << w.controlId;
            }
        }
    }
    EXPECT_EQ(targets.size(), 88u);
}

} // namespace
} // namespace roadkiosk::testing
