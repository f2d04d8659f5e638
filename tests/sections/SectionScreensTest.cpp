#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

using Paths = std::vector<std::string>;

const std::set<std::string> everyPicture = {"FOTO/001A.JPG", "FOTO/001B.JPG", "PETA/P001A.JPG",
                                            "FOTO/002A.JPG", "FOTO/002B.JPG", "PETA/P002A.JPG"};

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
    for (const Step& step : {Step{"BTFT4001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTPT11001", {"PETA/P001A.JPG"}},
                             Step{"BTFT12001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTS11001", {}},
                             Step{"BTPT13001", {"PETA/P001A.JPG"}}, Step{"BTS12001", {}},
                             Step{"BTFT13001", {"FOTO/001A.JPG", "FOTO/001B.JPG"}}, Step{"BTIN11001", {}}}) {
        kiosk.click(step.control);
        EXPECT_EQ(kiosk.stage.layerPaths(), step.layer) << step.control;
        EXPECT_EQ(kiosk.navigator.pictures().size(), step.layer.size()) << step.control;
        kiosk.stage.finishPictures(everyPicture);
    }
    EXPECT_EQ(kiosk.label(), "rs1");
}

TEST(PictureLayer, PicturesLeftBeforeTheyArriveAreNeverDrawnLater)
{
    Kiosk kiosk;
    kiosk.show("ft2", "Scene 11");
    const std::vector<PictureSlot> photos = kiosk.navigator.pictures();
    kiosk.click("BTPT11002");
    for (const PictureSlot& photo : photos)
        kiosk.navigator.pictureArrived(photo.id, true); // late decodes
    kiosk.stage.finishPictures(everyPicture);
    ASSERT_EQ(kiosk.navigator.pictures().size(), 1u);
    EXPECT_EQ(kiosk.navigator.pictures()[0].path, "PETA/P002A.JPG");
    EXPECT_EQ(kiosk.stage.layerPaths(), Paths{"PETA/P002A.JPG"});
}

TEST(PictureLayer, ExitLeavesThePicturesShown)
{
    Kiosk kiosk;
    kiosk.show("pt3", "Scene 12");
    kiosk.click("BTX12003");
    EXPECT_TRUE(kiosk.stage.ended);
    EXPECT_EQ(kiosk.stage.layerPaths(), Paths{"PETA/P003A.JPG"});
}

TEST(PictureLayer, TheLowerPhotoLiesAboveTheUpper)
{
    Kiosk kiosk;
    kiosk.show("ft9", "Scene 11");
    EXPECT_EQ(kiosk.stage.layerPaths(), (Paths{"FOTO/009A.JPG", "FOTO/009B.JPG"})); // bottom to top
    EXPECT_EQ(kiosk.stage.layer[0].y, 530);
    EXPECT_EQ(kiosk.stage.layer[1].y, 1120);
}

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
    kiosk.stage.finishPictures({});
    kiosk.stage.finishReads({{"FXML/LINTIMLAMPUNG.xml",
                              "<d><inforuas><nolink>008.</nolink></inforuas><inforuas><nolink>042.</nolink></inforuas></d>"}});
    EXPECT_EQ(kiosk.stage.fields["T11N042"], "042.");
    EXPECT_EQ(kiosk.navigator.pictures().at(0).state, PictureState::Empty);
    EXPECT_EQ(kiosk.navigator.pictures().at(1).state, PictureState::Empty);
    kiosk.click("BTS11042");
    EXPECT_EQ(kiosk.label(), "datakondisi") << "section 042 has no survey: the advance rests on the summary";
    EXPECT_TRUE(kiosk.stage.layer.empty());
}

struct Placed {
    std::string path;
    double x, y, scale;
};

bool operator==(const Placed& a, const Placed& b)
{
    return a.path == b.path && a.x == b.x && a.y == b.y && a.scale == b.scale;
}
void PrintTo(const Placed& p, std::ostream* out) { *out << p.path << " at " << p.x << "," << p.y << " x" << p.scale; }

std::vector<Placed> placed(const Kiosk& kiosk)
{
    std::vector<Placed> pictures;
    for (const FakeStage::Picture& picture : kiosk.stage.layer)
        pictures.push_back({picture.path, picture.x, picture.y, picture.scale});
    return pictures;
}

std::string targetOf(const Kiosk& kiosk, const std::string& control)
{
    for (const WiredControl& w : kiosk.navigator.wiredControls())
        if (w.controlId == control)
            return w.act.target.label;
    return {};
}

// The photo, map and survey screens as their tables are written: the section, its screen, its
// corridor file and record index, and for photos and maps where each picture goes.
struct SectionScreenCase {
    std::string code, label, dataFile;
    std::size_t recordIndex;
};

const SectionScreenCase photoScreens[] = {
    {"001", "ft1", "FXML/LINTIMJAMBI.xml", 0},   {"002", "ft2", "FXML/LINTIMJAMBI.xml", 1},
    {"003", "ft3", "FXML/LINTIMJAMBI.xml", 2},   {"008", "ft8", "FXML/LINTIMLAMPUNG.xml", 0},
    {"042", "ft42", "FXML/LINTIMLAMPUNG.xml", 1}, {"009", "ft9", "FXML/LINTIMLAMPUNG.xml", 2},
    {"010", "ft10", "FXML/LINTIMLAMPUNG.xml", 3},
};

TEST(SectionPhotoScreens, EachReadsItsOwnFileRecordAndPhotosAndLeadsToItsOwnSection)
{
    for (const SectionScreenCase& c : photoScreens) {
        const std::string& code = c.code;
        const std::string id = c.label.substr(2);
        Kiosk kiosk;
        kiosk.show(c.label, "Scene 11");
        ASSERT_EQ(kiosk.label(), c.label);
        EXPECT_EQ(kiosk.stage.steps, (Paths{"settings T11G" + code + "A", "stop", "read " + c.dataFile,
                                            "picture FOTO/" + code + "A.JPG", "picture FOTO/" + code + "B.JPG",
                                            "wire BTIN11" + code, "wire BTS11" + code, "wire BTPT11" + code,
                                            "wire BTX" + code}));
        EXPECT_EQ(placed(kiosk), (std::vector<Placed>{{"FOTO/" + code + "A.JPG", 250, 530, 1.45},
                                                      {"FOTO/" + code + "B.JPG", 250, 1120, 1.45}}));
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u);
        ASSERT_EQ(loads[0].bindings.size(), 8u);
        for (const FieldBinding& binding : loads[0].bindings)
            EXPECT_EQ(binding.recordIndex, c.recordIndex) << binding.fieldId;
        EXPECT_EQ(targetOf(kiosk, "BTIN11" + code), "rs" + id);
        EXPECT_EQ(targetOf(kiosk, "BTS11" + code), "sv" + id);
        EXPECT_EQ(targetOf(kiosk, "BTPT11" + code), "pt" + id);
    }
}

TEST(SectionMapScreens, FollowTheirStepsPlaceTheirMapAndLeadToTheirSection)
{
    const struct {
        SectionScreenCase screen;
        std::string map;
    } mapScreens[] = {
        {{"001", "pt1", "FXML/LINTIMJAMBI.xml", 0}, "PETA/P001A.JPG"},
        {{"002", "pt2", "FXML/LINTIMJAMBI.xml", 1}, "PETA/P002A.JPG"},
        {{"003", "pt3", "FXML/LINTIMJAMBI.xml", 2}, "PETA/P003A.JPG"},
    };
    for (const auto& [c, map] : mapScreens) {
        const std::string& code = c.code;
        const std::string id = c.label.substr(2);
        Kiosk kiosk;
        kiosk.show(c.label, "Scene 12");
        ASSERT_EQ(kiosk.label(), c.label);
        EXPECT_EQ(kiosk.stage.steps, (Paths{"settings T12G" + code + "A", "stop", "read " + c.dataFile, "picture " + map,
                                            "wire BTIN12" + code, "wire BTFT12" + code, "wire BTS12" + code,
                                            "wire BTX12" + code}));
        EXPECT_EQ(placed(kiosk), (std::vector<Placed>{{map, 325, 530, 1.89}}));
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u);
        ASSERT_EQ(loads[0].bindings.size(), 6u);
        for (const FieldBinding& binding : loads[0].bindings)
            EXPECT_EQ(binding.recordIndex, c.recordIndex) << binding.fieldId;
        EXPECT_EQ(targetOf(kiosk, "BTIN12" + code), "rs" + id);
        EXPECT_EQ(targetOf(kiosk, "BTFT12" + code), "ft" + id);
        EXPECT_EQ(targetOf(kiosk, "BTS12" + code), "sv" + id);
    }
}

TEST(SectionSurveyScreens, LoadBothFilesAtOneIndexAndRemoveNothing)
{
    const SectionScreenCase surveyScreens[] = {
        {"001", "sv1", "FXML/LINTIMJAMBI.xml", 0},
        {"002", "sv2", "FXML/LINTIMJAMBI.xml", 1},
        {"003", "sv3", "FXML/LINTIMJAMBI.xml", 2},
    };
    for (const SectionScreenCase& c : surveyScreens) {
        const std::string& code = c.code;
        Kiosk kiosk;
        kiosk.show(c.label, "Scene 13");
        ASSERT_EQ(kiosk.label(), c.label);
        EXPECT_EQ(kiosk.stage.steps, (Paths{"stop", "read " + c.dataFile, "read FXML/SURVEYLINTIMJAMBI.xml",
                                            "wire BTIN13" + code, "wire BTFT13" + code, "wire BTPT13" + code,
                                            "wire BTX13" + code}));
        EXPECT_TRUE(kiosk.stage.layer.empty());
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[0].bindings.size(), 2u);
        EXPECT_EQ(loads[1].bindings.size(), 48u);
        for (const XmlFileLoad& load : loads)
            for (const FieldBinding& binding : load.bindings)
                EXPECT_EQ(binding.recordIndex, c.recordIndex) << binding.fieldId;
        EXPECT_EQ(loads[1].bindings.front().fieldId, "GL113" + code);
        EXPECT_EQ(loads[1].bindings.back().fieldId, "RNTH13" + code);
        for (const WiredControl& w : kiosk.navigator.wiredControls())
            EXPECT_NE(w.act.kind, Act::Kind::RemovePicturesThenNavigate);
    }
}

TEST(SectionSurveyScreens, TheFiguresFillWithTheCorridorFileMissing)
{
    Kiosk kiosk;
    kiosk.show("sv3", "Scene 13");
    std::string survey = "<d>";
    for (int record = 0; record < 3; ++record)
        survey += "<surveyruas><aadt>" + std::to_string(record) + "</aadt><tahunrni>2017</tahunrni></surveyruas>";
    kiosk.stage.finishReads({{"FXML/SURVEYLINTIMJAMBI.xml", survey + "</d>"}});
    EXPECT_EQ(kiosk.stage.fields["AD13003"], "2");
    EXPECT_EQ(kiosk.stage.fields["RNTH13003"], "2017");
    EXPECT_EQ(kiosk.stage.fields.count("T13N003"), 0u);
}

} // namespace
} // namespace roadkiosk::testing
