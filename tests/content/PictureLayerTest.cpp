/*
 * Checks which pictures lie on the stage as a visitor moves between screens. Showing a screen
 * makes a slot for each of its pictures and starts the reading; leaving by a button to another
 * screen takes the slots away, whether or not their pictures have arrived. The navigator's list of
 * slots and the stage's layer must agree, and an arrival counts only while its slot is still in
 * place.
 */
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <set>

namespace roadkiosk::testing {
namespace {

using Paths = std::vector<std::string>;

// Given to finishPictures as the paths that can be read. It covers sections 1 and 2, the ones
// whose pictures these tests let arrive.
const std::set<std::string> everyPicture = {"FOTO/001A.JPG", "FOTO/001B.JPG", "PETA/P001A.JPG",
                                            "FOTO/002A.JPG", "FOTO/002B.JPG", "PETA/P002A.JPG"};

// Each call carries the slot's id, which shows that all five concern the same slot. Reading starts
// before the slot is positioned and scaled, so the place has to be right without waiting for the
// picture.
TEST(PlacePicture, CreatesPutsOnTopStartsReadingThenPositionsAndScales)
{
    Kiosk kiosk;
    kiosk.show("pt1", "Scene 12");
    const RequestId slot = kiosk.stage.layer.at(0).slot;
    const std::string n = std::to_string(slot);
    EXPECT_EQ(kiosk.stage.pictureCalls,
              (Paths{"create " + n, "top " + n, "read " + n + " PETA/P001A.JPG", "position " + n, "scale " + n}));
    EXPECT_EQ(kiosk.stage.layer[0].x, 325);
    EXPECT_EQ(kiosk.stage.layer[0].y, 530);
    EXPECT_EQ(kiosk.stage.layer[0].scale, 1.89);
}

TEST(PictureLayer, HoldsOnlyTheCurrentVisitsPicturesAfterEveryAct)
{
    struct Step {
        std::string control;
        Paths layer;
    };
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    // The steps form one walk on one kiosk, each starting from the screen the last one reached, so
    // their order matters. An empty list stands for a screen without pictures.
    for (const Step& step : {Step{"BTFT4001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTPT11001", {"PETA/P001A.JPG"}},
                             Step{"BTFT12001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTS11001", {}},
                             Step{"BTPT13001", {"PETA/P001A.JPG"}}, Step{"BTS12001", {}},
                             Step{"BTFT13001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTIN11001", {}}}) {
        kiosk.click(step.control);
        EXPECT_EQ(kiosk.stage.layerPaths(), step.layer) << step.control;
        EXPECT_EQ(kiosk.navigator.pictures().size(), step.layer.size()) << step.control;
        // The pictures arrive before the next button is pressed, so that each step has to remove
        // pictures already drawn and not just slots still waiting.
        kiosk.stage.finishPictures(everyPicture);
    }
    EXPECT_EQ(kiosk.label(), "rs1");
}

TEST(PictureLayer, PicturesLeftBeforeTheyArriveAreNeverDrawnLater)
{
    Kiosk kiosk;
    kiosk.show("ft2", "Scene 11");
    // A copy, since the click below replaces the navigator's list and the old ids are needed
    // afterwards.
    const std::vector<PictureSlot> photos = kiosk.navigator.pictures();
    kiosk.click("BTPT11002");
    for (const PictureSlot& photo : photos)
        kiosk.navigator.pictureArrived(photo.id, true); // late decodes
    kiosk.stage.finishPictures(everyPicture);
    ASSERT_EQ(kiosk.navigator.pictures().size(), 1u);
    EXPECT_EQ(kiosk.navigator.pictures()[0].path, "PETA/P002A.JPG");
    EXPECT_EQ(kiosk.stage.layerPaths(), Paths{"PETA/P002A.JPG"});
}

// Leaving for another screen clears the layer, but the exit button ends the kiosk without a next
// screen, and the last picture stays in place.
TEST(PictureLayer, ExitLeavesThePicturesShown)
{
    Kiosk kiosk;
    kiosk.show("pt3", "Scene 12");
    kiosk.click("BTX12003");
    EXPECT_TRUE(kiosk.stage.ended);
    EXPECT_EQ(kiosk.stage.layerPaths(), Paths{"PETA/P003A.JPG"});
}

// Every new slot is put on top, so the order of creation decides: the upper photo at y 530 is made
// first and the lower one at y 1120 covers it where they overlap.
TEST(PictureLayer, TheLowerPhotoLiesAboveTheUpper)
{
    Kiosk kiosk;
    kiosk.show("ft9", "Scene 11");
    EXPECT_EQ(kiosk.stage.layerPaths(), (Paths{"FOTO/009A.JPG", "FOTO/009B.JPG"})); // bottom to top
    EXPECT_EQ(kiosk.stage.layer[0].y, 530);
    EXPECT_EQ(kiosk.stage.layer[1].y, 1120);
}

// The second call finds no slot with that id and must leave the other photo alone. Leaving the
// screen afterwards clears what remains, with one slot already gone.
TEST(PictureLayer, RemovingASlotTwiceIsHarmless)
{
    Kiosk kiosk;
    kiosk.show("ft1", "Scene 11");
    const PictureSlot upper = kiosk.navigator.pictures().at(0);
    kiosk.navigator.removePicture(upper);
    kiosk.navigator.removePicture(upper);
    EXPECT_EQ(kiosk.stage.layerPaths(), Paths{"FOTO/001B.JPG"});
    kiosk.click("BTIN11001");
    EXPECT_TRUE(kiosk.stage.layer.empty());
    EXPECT_EQ(kiosk.label(), "rs1");
}

TEST(PictureLayer, MissingPicturesLeaveEmptySlotsAndTheScreenWorks)
{
    Kiosk kiosk;
    kiosk.show("ft42", "Scene 11");
    // With no path readable, both pictures complete as failures and their slots become Empty. They
    // stay in the list until the screen is left.
    kiosk.stage.finishPictures({});
    // ft42 takes the second record of its file, so the field shows 042. and not 008.
    kiosk.stage.finishReads({{"FXML/LINTIMLAMPUNG.xml",
                              "<d><inforuas><nolink>008.</nolink></inforuas><inforuas><nolink>042.</nolink></inforuas></d>"}});
    EXPECT_EQ(kiosk.stage.fields["T11N042"], "042.");
    EXPECT_EQ(kiosk.navigator.pictures().at(0).state, PictureState::Empty);
    EXPECT_EQ(kiosk.navigator.pictures().at(1).state, PictureState::Empty);
    kiosk.click("BTS11042");
    EXPECT_EQ(kiosk.label(), "datakondisi") << "section 042 has no survey: the advance rests on the summary";
    EXPECT_TRUE(kiosk.stage.layer.empty());
}

} // namespace
} // namespace roadkiosk::testing
