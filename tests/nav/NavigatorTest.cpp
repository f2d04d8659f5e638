/*
 * Drives the screen navigator against a fake stage and checks what a visitor would meet. Each test
 * builds its own Kiosk, moves it with start, show, click, tick or idle, then reads back the label,
 * scene and position, the wired control ids and the stage's record of content, reads, pictures and
 * exit. Counts such as contentShown are taken before the step under test, so that a screen entered
 * twice, or not at all, is told from one entered once.
 */
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace roadkiosk::testing {
namespace {

using Ids = std::vector<std::string>;

// A wired control only ever holds an act someone chose: none arises by default, Exit least of all.
static_assert(!std::is_default_constructible_v<Act>);

TEST(StartUp, PlaysTheIntroductionIntoTheMenu)
{
    Kiosk kiosk;
    kiosk.navigator.start();
    EXPECT_EQ(kiosk.navigator.position(), 1u);
    EXPECT_TRUE(kiosk.navigator.playing());
    EXPECT_TRUE(kiosk.stage.ticking);

    // Sixty steps from position 1 end at 61, where the playing and the ticking stop together.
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
    // The count starts after BT1 has left the menu, so Home may add exactly one: the menu itself.
    const std::size_t shownBefore = kiosk.stage.contentShown;

    kiosk.click("BTH1");

    EXPECT_EQ(kiosk.label(), "menu");
    EXPECT_EQ(kiosk.stage.contentShown, shownBefore + 1);
}

// Play does not run past a label that has a setup: both modes rest at the same position with the
// same wiring. One read in each kiosk shows that the setup ran once and no more.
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

// Nothing at ft11 stops the timeline or wires a control. Stop holds the kiosk there without
// controls, while Play runs on until Scene 7, whose screen wires BTH10A and BTX10A.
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
    // rs1 exists, but in Scene 4, so the search must not spill into other scenes. The second
    // target names no scene and is looked for in Scene 3. Both modes are tried, and neither may
    // move the position.
    kiosk.navigator.showScreen({"rs1", "Scene 3"}, NavMode::Play);
    kiosk.navigator.showScreen({"nowhere", {}}, NavMode::Stop);
    EXPECT_EQ(kiosk.navigator.position(), position);
}

TEST(ScreenVisits, EnteringAgainRunsTheSetupAgainAndAClickStillActsOnce)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    // N1 and then F2 lead out and back, so the setup of ruaslintim has run twice by now. Had the
    // first visit's wiring stayed beside the second's, the last N1 would act twice and show two
    // contents instead of one.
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

    // A tap, the answer to the read that rs1 began, and a tick still arrive after Exit. The record
    // holds a value to show, so fields staying empty shows that the answer was dropped.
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
    // Exit leaves the picture layer as it is, unlike the idle return, which removes the photos.
    EXPECT_EQ(kiosk.stage.layerPaths(), (Ids{"FOTO/001A.JPG", "FOTO/001B.JPG"}));
}

TEST(InertControls, AClickOnAPlacedButtonWithoutAnActChangesNothing)
{
    Kiosk kiosk;
    kiosk.show("bms1", "Scene 6");
    const std::size_t shown = kiosk.stage.contentShown;
    // BTXSTR1 begins like the Exit id BTX001, so a navigator that judged by the spelling of an id
    // instead of by a wired act would end the program here.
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

// An idle kiosk goes back to the menu as a Home button would; nothing else it is doing is cut short.
TEST(IdleReturn, RestingScreensReturnToTheMenuWithTheirPicturesRemoved)
{
    Kiosk kiosk;
    kiosk.navigator.returnWhenIdleTo({"menu", "Scene 2"});
    kiosk.show("ft1", "Scene 11");
    kiosk.stage.finishPictures({"FOTO/001A.JPG", "FOTO/001B.JPG"});
    const VisitNumber visit = kiosk.navigator.visit();
    kiosk.navigator.idle();
    EXPECT_EQ(kiosk.label(), "menu");
    EXPECT_EQ(kiosk.navigator.position(), 61u) << "the introduction is not played again";
    EXPECT_EQ(kiosk.navigator.visit(), visit + 1);
    EXPECT_FALSE(kiosk.navigator.playing());
    EXPECT_TRUE(kiosk.stage.layerPaths().empty());
    EXPECT_EQ(kiosk.wired(), (Ids{"BTX0", "BT1", "BT2", "BT3", "BT4", "BT5", "BT6"}));
}

// Each block is a fresh kiosk in a state where idle must do nothing. In the two playing states one
// tick is taken first, so that idle falls in the middle of the sequence.
TEST(IdleReturn, NeverDuringTheIntroductionANoticeOnTheMenuOrAfterExit)
{
    {
        Kiosk kiosk;
        kiosk.navigator.returnWhenIdleTo({"menu", "Scene 2"});
        kiosk.navigator.start();
        kiosk.navigator.tick();
        const std::size_t position = kiosk.navigator.position();
        kiosk.navigator.idle();
        EXPECT_EQ(kiosk.navigator.position(), position) << "the introduction";
        EXPECT_TRUE(kiosk.navigator.playing());
    }
    {
        Kiosk kiosk;
        kiosk.navigator.returnWhenIdleTo({"menu", "Scene 2"});
        kiosk.show("rs4", "Scene 4");
        kiosk.navigator.controlClicked("BTPT4004"); // section 004 has no map: its notice plays
        ASSERT_TRUE(kiosk.navigator.playing());
        kiosk.navigator.tick();
        const std::size_t position = kiosk.navigator.position();
        kiosk.navigator.idle();
        EXPECT_EQ(kiosk.navigator.position(), position) << "the notice";
        settle(kiosk.navigator);
        EXPECT_EQ(kiosk.label(), "peta10");
    }
    {
        Kiosk kiosk;
        kiosk.navigator.returnWhenIdleTo({"menu", "Scene 2"});
        kiosk.show("menu", "Scene 2", NavMode::Stop);
        // The label could not show a second entry here, since it would read menu either way; the
        // content count can.
        const std::size_t shown = kiosk.stage.contentShown;
        kiosk.navigator.idle();
        EXPECT_EQ(kiosk.stage.contentShown, shown) << "the menu is not entered again";
    }
    {
        Kiosk kiosk;
        kiosk.navigator.returnWhenIdleTo({"menu", "Scene 2"});
        kiosk.show("rs1", "Scene 4");
        kiosk.click("BTX001");
        kiosk.navigator.idle();
        EXPECT_EQ(kiosk.label(), "rs1") << "after Exit";
    }
    {
        Kiosk kiosk; // the built-in setting: no return
        kiosk.show("rs1", "Scene 4");
        kiosk.navigator.idle();
        EXPECT_EQ(kiosk.label(), "rs1") << "without an idle return";
    }
}

} // namespace
} // namespace roadkiosk::testing
