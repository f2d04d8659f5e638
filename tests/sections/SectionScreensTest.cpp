/*
 * Checks the screens of the road sections: what each does on entry, which record it reads, where
 * its pictures go and where its controls lead. The tests on a Kiosk show a screen, then compare
 * the stage's ordered steps, its picture layer, the loads with their bindings and the wired
 * targets. The content tests at the end use no kiosk: they build the catalogue alone and read what
 * it hands to each screen.
 */
#include "screens/sections/SectionScreens.h"
#include "tests/support/Kiosk.h"
#include "tests/support/ShownContent.h"

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

using Paths = std::vector<std::string>;

// A picture reduced to what the tests compare. The doubles are compared exactly, with no
// tolerance, so a placement that came out of rounding arithmetic would fail.
struct Placed {
    std::string path;
    double x, y, scale;
};

bool operator==(const Placed& a, const Placed& b)
{
    return a.path == b.path && a.x == b.x && a.y == b.y && a.scale == b.scale;
}
// GoogleTest finds this through the type's namespace and prints a failed comparison as, for
// example, FOTO/001A.JPG at 250,530 x1.45.
void PrintTo(const Placed& p, std::ostream* out) { *out << p.path << " at " << p.x << "," << p.y << " x" << p.scale; }

std::vector<Placed> placed(const Kiosk& kiosk)
{
    std::vector<Placed> pictures;
    for (const FakeStage::Picture& picture : kiosk.stage.layer)
        pictures.push_back({picture.path, picture.x, picture.y, picture.scale});
    return pictures;
}

// Takes the first wired control with this id. A control that is not wired gives an empty label,
// which fails against an expected name such as rs1 instead of stopping the test.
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
    // The code keeps its leading zeros and goes into control and picture names; the label drops
    // them, so 042 belongs to ft42.
    std::string code, label, dataFile;
    std::size_t recordIndex;
};

// The index follows the file, not the number: in LINTIMLAMPUNG the record of 042 stands between
// those of 008 and 009, so it cannot be worked out from the code.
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
        // Cuts off the two-letter prefix: ft42 leaves 42, from which the targets rs42, sv42 and
        // pt42 are made, while the control ids use the whole code, as in BTIN11042.
        const std::string id = c.label.substr(2);
        Kiosk kiosk;
        kiosk.show(c.label, "Scene 11");
        ASSERT_EQ(kiosk.label(), c.label);
        // The whole list is compared, so order matters as much as presence: settings before stop,
        // then the read, the pictures and last the wiring. An extra step fails too.
        EXPECT_EQ(kiosk.stage.steps, (Paths{"settings T11G" + code + "A", "stop", "read " + c.dataFile,
                                            "picture FOTO/" + code + "A.JPG", "picture FOTO/" + code + "B.JPG",
                                            "wire BTIN11" + code, "wire BTS11" + code, "wire BTPT11" + code,
                                            "wire BTX" + code}));
        EXPECT_EQ(placed(kiosk), (std::vector<Placed>{{"FOTO/" + code + "A.JPG", 250, 530, 1.45},
                                                      {"FOTO/" + code + "B.JPG", 250, 1120, 1.45}}));
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u);
        ASSERT_EQ(loads[0].bindings.size(), 8u);
        // One binding with another index would put a different section's value among this
        // section's fields.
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
        // As on the photo screens, but with one picture, and with an Exit id that carries the
        // screen's 12: BTX12001 here against BTX001 there.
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

// These screens have no settings step and place no pictures, so their steps begin with stop and go
// from the two reads straight to the wiring.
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
        // The loads keep the order of the read steps: the corridor file's two fields first, the
        // survey file's 48 second. Both use one index, so the two files must list these sections
        // in the same order.
        EXPECT_EQ(loads[0].bindings.size(), 2u);
        EXPECT_EQ(loads[1].bindings.size(), 48u);
        for (const XmlFileLoad& load : loads)
            for (const FieldBinding& binding : load.bindings)
                EXPECT_EQ(binding.recordIndex, c.recordIndex) << binding.fieldId;
        EXPECT_EQ(loads[1].bindings.front().fieldId, "GL113" + code);
        EXPECT_EQ(loads[1].bindings.back().fieldId, "RNTH13" + code);
        // With no pictures on the layer there is nothing to take away before leaving, so no
        // control may carry that act.
        for (const WiredControl& w : kiosk.navigator.wiredControls())
            EXPECT_NE(w.act.kind, Act::Kind::RemovePicturesThenNavigate);
    }
}

TEST(SectionSurveyScreens, TheFiguresFillWithTheCorridorFileMissing)
{
    Kiosk kiosk;
    kiosk.show("sv3", "Scene 13");
    std::string survey = "<d>";
    // Record 0 carries 0, record 1 carries 1 and record 2 carries 2, so the value shown tells
    // which record was read. sv3 binds index 2 and must show 2.
    for (int record = 0; record < 3; ++record)
        survey += "<surveyruas><aadt>" + std::to_string(record) + "</aadt><tahunrni>2017</tahunrni></surveyruas>";
    // Only the survey file is answered. Its fields must fill without waiting for the other read,
    // while T13N003 gets no entry at all.
    kiosk.stage.finishReads({{"FXML/SURVEYLINTIMJAMBI.xml", survey + "</d>"}});
    EXPECT_EQ(kiosk.stage.fields["AD13003"], "2");
    EXPECT_EQ(kiosk.stage.fields["RNTH13003"], "2017");
    EXPECT_EQ(kiosk.stage.fields.count("T13N003"), 0u);
}

TEST(SectionInfoTable, EveryRowBindsItsSixteenFieldsToOneRecord)
{
    for (const SectionInfoRow& row : sectionInfoRows()) {
        Kiosk kiosk;
        kiosk.show(sectionInfoScreen(row.code));
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u) << row.code.text();
        ASSERT_EQ(loads[0].bindings.size(), 16u);
        for (const FieldBinding& binding : loads[0].bindings) {
            EXPECT_EQ(binding.recordTag, "inforuas");
            EXPECT_EQ(binding.recordIndex, loads[0].bindings.front().recordIndex) << binding.fieldId;
            EXPECT_NE(binding.fieldId.find(row.code.text()), std::string::npos) << binding.fieldId;
        }
        EXPECT_EQ(kiosk.wired().size(), 6u);
    }
}

// The index counts from zero, so the eleventh record has index 10 and the 32nd has 31.
TEST(SectionInfoTable, ASectionReadsTheRecordOfItsNumberInItsCorridorFile)
{
    // Counted by hand over the <nolink> values of the sample files: 001. is LINTIMJAMBI's first,
    // 013.11.K LINTENGJAMBI's fourth, 004.1A.K LINMETRO's eleventh and 007. its last, the 32nd.
    const SectionScreenCase infoScreens[] = {
        {"001", "rs1", "FXML/LINTIMJAMBI.xml", 0},
        {"01311", "rs1311", "FXML/LINTENGJAMBI.xml", 3},
        {"0041A", "rs41A", "FXML/LINMETRO.xml", 10},
        {"007", "rs7", "FXML/LINMETRO.xml", 31},
    };
    for (const SectionScreenCase& c : infoScreens) {
        Kiosk kiosk;
        kiosk.show(c.label, "Scene 4");
        ASSERT_EQ(kiosk.label(), c.label);
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u) << c.label;
        EXPECT_EQ(loads[0].filePath, c.dataFile) << c.label;
        ASSERT_EQ(loads[0].bindings.size(), 16u);
        for (const FieldBinding& binding : loads[0].bindings) {
            EXPECT_EQ(binding.recordIndex, c.recordIndex) << binding.fieldId;
            EXPECT_NE(binding.fieldId.find(c.code), std::string::npos) << binding.fieldId;
        }
    }
}

TEST(SectionInfoTable, FieldIdsCarryTheCodeUnchanged)
{
    Kiosk kiosk;
    kiosk.show("rs41A", "Scene 4");
    std::vector<std::string> ids;
    const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
    for (const FieldBinding& binding : loads.at(0).bindings)
        ids.push_back(binding.fieldId);
    // The code 0041A itself ends in a letter, and paired fields add A or B after it: T4K0041A
    // becomes T4K0041AA and T4K0041AB. A code trimmed of its zeros or its letter would give other
    // ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"T4R0041A", "T4N0041A", "T4K0041AA", "T4K0041AB", "T4P0041AA", "T4P0041AB",
                                             "T4A0041AA", "T4A0041AB", "T4G0041AA", "T4G0041AB", "T4T0041A", "T4L0041A",
                                             "T4KK0041A", "T4S0041A", "T4F0041A", "T4M0041A"}));
    EXPECT_EQ(kiosk.wired(), (std::vector<std::string>{"BTFT40041A", "BTPT40041A", "BTS40041A", "BTH0041A", "BTX0041A", "F0041A"}));
    EXPECT_EQ(kiosk.navigator.loadsReading().at(0).bindings.at(0).recordIndex, 10u);
}

TEST(SectionInfoTable, TheSettingsStepIsOnEightyFourRowsAndComesBeforeStopping)
{
    std::size_t withSettings = 0;
    for (const SectionInfoRow& row : sectionInfoRows()) {
        Kiosk kiosk;
        kiosk.show(sectionInfoScreen(row.code));
        const bool applied = !kiosk.stage.accessibilityApplied.empty();
        withSettings += applied ? 1 : 0;
        if (applied) {
            EXPECT_EQ(kiosk.stage.accessibilityApplied, std::vector<std::string>{"T4G" + std::string(row.code.text()) + "A"});
        }
        // A row lacks the step exactly when its code is one of these four. Each row is checked in
        // both directions, so one that gains or loses the step fails by name even if the total
        // stays at 84.
        const bool without = row.code.text() == "002" || row.code.text() == "003" || row.code.text() == "042" || row.code.text() == "009";
        EXPECT_EQ(applied, !without) << row.code.text();
        std::vector<std::string> first = {"settings T4G" + std::string(row.code.text()) + "A", "stop"};
        if (without)
            first.erase(first.begin());
        // std::equal takes its length from the first range only, so a shorter list of steps must
        // be ruled out before it reads.
        ASSERT_GE(kiosk.stage.steps.size(), first.size()) << row.code.text();
        EXPECT_TRUE(std::equal(first.begin(), first.end(), kiosk.stage.steps.begin())) << row.code.text();
    }
    EXPECT_EQ(withSettings, 84u);
}

// The screens draw their controls under the ids their content hands them; these are the ids the
// stage has always found there, the code kept whole in them, leading zeros and letters too.
TEST(SectionScreenContent, HandsEachScreenTheIdsOfItsControls)
{
    struct HandedId {
        std::string property, id;
    };
    // Exit ids do not follow one pattern: info and photo screens share BTX001, whereas map and
    // survey screens add 12 or 13, as in BTX12001 and BTX13001. On the info screens a 4 precedes
    // the code only in the ids for photos, map and survey: BTFT4 and 01311 make BTFT401311, but
    // Back is F01311.
    const struct {
        std::string label, component;
        std::vector<HandedId> ids;
    } screens[] = {
        {"rs1", "SectionInfoScreen",
         {{"photosId", "BTFT4001"}, {"mapId", "BTPT4001"}, {"surveyId", "BTS4001"},
          {"backId", "F001"}, {"homeId", "BTH001"}, {"exitId", "BTX001"}}},
        {"rs1311", "SectionInfoScreen",
         {{"photosId", "BTFT401311"}, {"mapId", "BTPT401311"}, {"surveyId", "BTS401311"},
          {"backId", "F01311"}, {"homeId", "BTH01311"}, {"exitId", "BTX01311"}}},
        {"rs41A", "SectionInfoScreen",
         {{"photosId", "BTFT40041A"}, {"mapId", "BTPT40041A"}, {"surveyId", "BTS40041A"},
          {"backId", "F0041A"}, {"homeId", "BTH0041A"}, {"exitId", "BTX0041A"}}},
        {"ft1", "SectionPhotoScreen",
         {{"infoId", "BTIN11001"}, {"mapId", "BTPT11001"}, {"surveyId", "BTS11001"}, {"exitId", "BTX001"}}},
        {"ft42", "SectionPhotoScreen",
         {{"infoId", "BTIN11042"}, {"mapId", "BTPT11042"}, {"surveyId", "BTS11042"}, {"exitId", "BTX042"}}},
        {"pt1", "SectionMapScreen",
         {{"infoId", "BTIN12001"}, {"photosId", "BTFT12001"}, {"surveyId", "BTS12001"}, {"exitId", "BTX12001"}}},
        {"pt3", "SectionMapScreen",
         {{"infoId", "BTIN12003"}, {"photosId", "BTFT12003"}, {"surveyId", "BTS12003"}, {"exitId", "BTX12003"}}},
        {"sv1", "SectionSurveyScreen",
         {{"infoId", "BTIN13001"}, {"photosId", "BTFT13001"}, {"mapId", "BTPT13001"}, {"exitId", "BTX13001"}}},
        {"sv2", "SectionSurveyScreen",
         {{"infoId", "BTIN13002"}, {"photosId", "BTFT13002"}, {"mapId", "BTPT13002"}, {"exitId", "BTX13002"}}},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& screen : screens) {
        const ScreenContent content = contentOf(catalogue, screen.label);
        EXPECT_EQ(content.component, screen.component) << screen.label;
        for (const HandedId& handed : screen.ids)
            EXPECT_EQ(textOf(content, handed.property), handed.id) << screen.label << "." << handed.property;
    }
}

// The frames the QML draws lie where the pictures are placed and are as large as a 400 x 300
// photo at 1.45 and a 228 x 600 map at 1.89 are drawn.
TEST(SectionScreenContent, HandsEachScreenTheFramesOfItsPictures)
{
    // The scaled photo is 400 x 1.45 = 580 wide and 300 x 1.45 = 435 high. The upper frame ends at
    // 530 + 435 = 965, which leaves 155 before the lower one at 1120.
    const ContentRecord upper{{"x", "250"}, {"y", "530"}, {"width", "580"}, {"height", "435"}};
    const ContentRecord lower{{"x", "250"}, {"y", "1120"}, {"width", "580"}, {"height", "435"}};
    // 228 x 1.89 is 430.92, handed over rounded as 431; 600 x 1.89 is exactly 1134.
    const ContentRecord map{{"x", "325"}, {"y", "530"}, {"width", "431"}, {"height", "1134"}};
    const struct {
        std::string label;
        std::vector<ContentRecord> frames;
    } screens[] = {
        {"ft1", {upper, lower}}, {"ft42", {upper, lower}}, {"ft10", {upper, lower}},
        {"pt1", {map}},          {"pt3", {map}},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& screen : screens)
        EXPECT_EQ(recordsOf(contentOf(catalogue, screen.label), "pictures"), screen.frames) << screen.label;
}

} // namespace
} // namespace roadkiosk::testing
