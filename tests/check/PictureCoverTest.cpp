#include "tests/support/LaidOutCheck.h"

namespace roadkiosk::testing {
namespace {

std::vector<const CheckFinding*> coverings(const CheckReport& report) { return findingsWith(report, Kind::Covered); }

TEST(ContentCheck, TheSampleContentLaidOutGivesNothingButInformation)
{
    const ContentFolder folder;
    const CheckReport report = checkLaidOut(folder);
    EXPECT_TRUE(coverings(report).empty()) << listed(report);
    EXPECT_TRUE(findingsWith(report, Kind::OtherEntry).empty()) << listed(report);
    EXPECT_EQ(report.exitStatus(), 0) << listed(report);
}

// A screen whose QML cannot be made would lay out no controls, and the checks that need them would
// pass it in silence: the layouts say so instead.
TEST(ContentCheck, AScreenThatCannotBeMadeIsAFaultNotAnEmptyLayout)
{
    ScreenCatalogue broken;
    for (Position position : timeline().positions()) {
        if (position.label == "rs1")
            position.content.component = "NoSuchScreen";
        broken.append(std::move(position));
    }
    StageDriver driver(QString::fromStdString(ROADKIOSK_SAMPLE_CONTENT), std::move(broken));
    const LaidOutScreens laidOut = screenLayoutsOnStage(driver);
    EXPECT_EQ(laidOut.fault.rfind("the screen rs1 (NoSuchScreen) cannot be made: ", 0), 0u) << laidOut.fault;
    EXPECT_NE(laidOut.fault.find("NoSuchScreen is not a type"), std::string::npos) << laidOut.fault;
}

TEST(ContentCheck, APictureOverAnotherPictureOrAControlOfItsScreenIsAWarningNamingThem)
{
    struct CoverCase {
        std::string name;
        std::vector<std::pair<std::string, std::string>> pictures; // path, JPEG
        bool laidOut;
        std::string on; // the picture that lies over something; empty: none does
        std::set<std::string> hides;     // pictures it lies over
        std::set<std::string> buttons;   // what the buttons it covers show
        std::set<std::string> notHidden; // what must not be named
    };
    const std::vector<CoverCase> cases = {
        {"two 560 x 540 photos: the lower hides the upper and the buttons below",
         {{"FOTO/001A.JPG", jpeg(560, 540)}, {"FOTO/001B.JPG", jpeg(560, 540)}},
         true,
         "FOTO/001B.JPG",
         {"FOTO/001A.JPG"},
         {"PETA", "SURVEI", "KELUAR"},
         {}},
        {"a large upper photo under a small lower one",
         {{"FOTO/002A.JPG", jpeg(560, 540)}, {"FOTO/002B.JPG", jpeg(300, 300)}},
         true,
         "FOTO/002B.JPG",
         {"FOTO/002A.JPG"},
         {},
         {"PETA", "SURVEI", "KELUAR"}},
        {"two small photos apart", {{"FOTO/001A.JPG", jpeg(300, 300)}, {"FOTO/001B.JPG", jpeg(300, 300)}}, true, "",
         {}, {}, {}},
        {"without the layouts the photos are still compared",
         {{"FOTO/001A.JPG", jpeg(560, 540)}, {"FOTO/001B.JPG", jpeg(560, 540)}},
         false,
         "FOTO/001B.JPG",
         {"FOTO/001A.JPG"},
         {},
         {"PETA", "SURVEI", "KELUAR"}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        for (const auto& [path, bytes] : c.pictures)
            folder.write(path, bytes);
        const CheckReport report = c.laidOut ? checkLaidOut(folder) : check(folder);
        const std::vector<const CheckFinding*> found = coverings(report);
        if (c.on.empty()) {
            EXPECT_TRUE(found.empty()) << listed(report);
            EXPECT_EQ(report.exitStatus(), 0) << listed(report);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << listed(report);
        const CheckFinding& finding = *found.front();
        EXPECT_EQ(finding.severity, Severity::Warning);
        EXPECT_EQ(finding.file, c.on);
        const std::string screen = "ft" + withoutLeadingZeros(c.on.substr(5, 3));
        EXPECT_NE(finding.message.find("on " + screen + " "), std::string::npos) << finding.message;
        std::set<std::string> hidden;
        for (const CheckEffect& effect : finding.effects) {
            EXPECT_EQ(effect.screen, screen);
            if (effect.target.rfind("FOTO/", 0) == 0)
                hidden.insert(effect.target);
        }
        EXPECT_EQ(hidden, c.hides) << finding.message;
        for (const std::string& shown : c.buttons)
            EXPECT_NE(finding.message.find("\"" + shown + "\" ("), std::string::npos) << finding.message;
        for (const std::string& shown : c.notHidden)
            EXPECT_EQ(finding.message.find("\"" + shown + "\""), std::string::npos) << finding.message;
        EXPECT_EQ(report.exitStatus(), 1);
    }
}

} // namespace
} // namespace roadkiosk::testing
