#include "tests/support/LaidOutCheck.h"
#include "tools/roadkiosk-tool/PictureCover.h"

#include <QImage>

#include <map>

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

// Where a picture is drawn: the findings about its place (past the stage, over or under another
// picture, over a control), by picture.
std::map<std::string, const CheckFinding*> placeFindings(const CheckReport& report)
{
    std::map<std::string, const CheckFinding*> found;
    for (const CheckFinding& finding : report.findings)
        for (const CheckEffect& effect : finding.effects)
            if (effect.kind == Kind::Covered || effect.kind == Kind::OffStage) {
                EXPECT_EQ(found.count(finding.file), 0u) << "two findings on " << finding.file << "\n" << listed(report);
                found[finding.file] = &finding;
                break;
            }
    return found;
}

// The buttons of a section's photo screen ft<n>, as it shows them.
const std::set<std::string> photoScreenButtons = {"\"DATA RUAS\"", "\"PETA\"", "\"SURVEI\"", "\"KELUAR\""};
std::set<std::string> photoScreenButtonIds(const std::string& n)
{
    return {"BTIN1100" + n, "BTPT1100" + n, "BTS1100" + n, "BTX00" + n};
}

// A picture that hides a button or a field is an error; one that only lies over or under another
// picture is a warning. Of two that overlap, the one that reaches over where the other begins is
// named, and the other, which could be no smaller, is not.
TEST(ContentCheck, APictureOverAControlIsAnErrorAndOnlyThePictureThatReachesOverIsNamed)
{
    struct Named {
        Severity severity;
        std::set<std::string> covered; // ids of controls and paths of pictures hidden, its own when it lies under
        std::set<std::string> buttons; // what a visitor reads on the buttons it hides
        std::vector<std::string> says;
    };
    struct CoverCase {
        std::string name;
        std::vector<std::pair<std::string, std::string>> pictures; // path, JPEG
        bool laidOut;
        std::map<std::string, Named> named; // by picture; every other picture has no finding
    };
    const std::vector<CoverCase> cases = {
        {"a phone photo of 4000 x 3000 as the upper photo",
         {{"FOTO/001A.JPG", jpeg(4000, 3000)}},
         true,
         {{"FOTO/001A.JPG",
           {Severity::Error,
            {"BTIN11001", "BTPT11001", "BTS11001", "BTX001", "FOTO/001A.JPG"},
            photoScreenButtons,
            {"reaches 4970 past the right edge and 2960 past the bottom", "and under the picture FOTO/001B.JPG"}}}}},
        {"two 560 x 540 photos: the upper reaches under the lower, the lower over the buttons",
         {{"FOTO/001A.JPG", jpeg(560, 540)}, {"FOTO/001B.JPG", jpeg(560, 540)}},
         true,
         {{"FOTO/001A.JPG", {Severity::Warning, {"FOTO/001A.JPG"}, {}, {"on ft1 lies under the picture FOTO/001B.JPG"}}},
          {"FOTO/001B.JPG", {Severity::Error, photoScreenButtonIds("1"), photoScreenButtons, {"on ft1 lies over the buttons"}}}}},
        {"a large upper photo under a small lower one, which is not to blame",
         {{"FOTO/002A.JPG", jpeg(560, 540)}, {"FOTO/002B.JPG", jpeg(300, 300)}},
         true,
         {{"FOTO/002A.JPG", {Severity::Warning, {"FOTO/002A.JPG"}, {}, {"under the picture FOTO/002B.JPG"}}}}},
        {"a tall lower photo over the buttons alone",
         {{"FOTO/002B.JPG", jpeg(300, 400)}},
         true,
         {{"FOTO/002B.JPG",
           {Severity::Error,
            {"BTIN11002", "BTPT11002"},
            {"\"DATA RUAS\"", "\"PETA\""},
            {"lies over the buttons \"DATA RUAS\" (BTIN11002) and \"PETA\" (BTPT11002)"}}}}},
        {"two small photos apart", {{"FOTO/001A.JPG", jpeg(300, 300)}, {"FOTO/001B.JPG", jpeg(300, 300)}}, true, {}},
        {"without the layouts the photos are still compared",
         {{"FOTO/001A.JPG", jpeg(560, 540)}, {"FOTO/001B.JPG", jpeg(560, 540)}},
         false,
         {{"FOTO/001A.JPG", {Severity::Warning, {"FOTO/001A.JPG"}, {}, {"under the picture FOTO/001B.JPG"}}}}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        for (const auto& [path, bytes] : c.pictures)
            folder.write(path, bytes);
        const CheckReport report = c.laidOut ? checkLaidOut(folder) : check(folder);
        const std::map<std::string, const CheckFinding*> found = placeFindings(report);
        std::set<std::string> namedPictures, foundPictures;
        for (const auto& [path, named] : c.named)
            namedPictures.insert(path);
        for (const auto& [path, finding] : found)
            foundPictures.insert(path);
        EXPECT_EQ(foundPictures, namedPictures) << listed(report);
        for (const auto& [path, named] : c.named) {
            if (!found.count(path))
                continue;
            const CheckFinding& finding = *found.at(path);
            EXPECT_EQ(finding.severity, named.severity) << finding.message;
            std::set<std::string> covered;
            for (const CheckEffect& effect : finding.effects)
                if (effect.kind == Kind::Covered)
                    covered.insert(effect.target);
            EXPECT_EQ(covered, named.covered) << finding.message;
            for (const std::string& part : named.says)
                EXPECT_NE(finding.message.find(part), std::string::npos) << finding.message;
            // What a visitor reads on each button it hides, and on no other.
            for (const std::string& shown : photoScreenButtons)
                EXPECT_EQ(finding.message.find(shown + " (") != std::string::npos, named.buttons.count(shown) == 1)
                    << finding.message;
        }
        EXPECT_EQ(report.exitStatus(), c.named.empty() ? 0 : 1) << listed(report);
    }
}

// Two pictures that cross, neither over where the other begins: either could be smaller, so both
// are named, each with the size that keeps it clear of the other as drawn.
TEST(ContentCheck, PicturesThatCrossAreBothNamed)
{
    const auto placed = [](std::string path, double x, double y) {
        ScreenPicture picture;
        picture.screen = "s";
        picture.slot.path = std::move(path);
        picture.slot.x = x;
        picture.slot.y = y;
        return picture;
    };
    // A from (100, 100) to (500, 150), drawn first; B from (200, 50) to (250, 450), over it.
    const std::vector<ScreenPicture> pictures = {placed("A.JPG", 100, 100), placed("B.JPG", 200, 50)};
    std::map<std::string, PictureVerdict> verdicts;
    verdicts["A.JPG"] = {"", 400, 50, false};
    verdicts["B.JPG"] = {"", 50, 400, false};
    const std::vector<CheckFinding> found = checkPicturePlaces(pictures, verdicts, {});
    ASSERT_EQ(found.size(), 2u);
    // A may be 100 wide, to where B begins, and then reach the bottom of the stage; B may be 50
    // high, to where A begins, and then reach its right edge.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"A.JPG", {"on s lies under the picture B.JPG", "at most 100 x 1820 pixels fit this slot"}},
        {"B.JPG", {"on s lies over the picture A.JPG", "at most 880 x 50 pixels fit this slot"}},
    };
    for (const CheckFinding& finding : found) {
        SCOPED_TRACE(finding.file);
        ASSERT_EQ(expected.count(finding.file), 1u);
        EXPECT_EQ(finding.severity, Severity::Warning);
        EXPECT_NE(finding.message.find(expected.at(finding.file).first), std::string::npos) << finding.message;
        EXPECT_NE(finding.message.find(expected.at(finding.file).second), std::string::npos) << finding.message;
    }
}

// The size a finding gives, worked out by hand from where the screens stand: a picture of that
// size lies over nothing and stays on the stage, and one pixel more either way does not.
struct RoomCase {
    std::string name;
    std::string path;
    int width, height; // as saved
    int fitsWidth, fitsHeight;
    std::string framed; // the size the screen is made for, as the sample's pictures have it
};
const std::vector<RoomCase> roomCases = {
    // From x 250 at scale 1.45: 830 to the right edge (572 x 1.45 = 829, 573 x 1.45 = 831); from y
    // 530, 590 to the lower photo at y 1120 (407 x 1.45 = 590, 408 x 1.45 = 592).
    {"a phone photo as the upper photo", "FOTO/001A.JPG", 4000, 3000, 572, 407, "400 x 300"},
    {"a wide photo as the upper photo", "FOTO/001A.JPG", 700, 300, 572, 407, "400 x 300"},
    // From y 1120, 470 to the buttons at y 1590 (324 x 1.45 = 470, 325 x 1.45 = 471).
    {"a portrait photo as the lower photo", "FOTO/001B.JPG", 1000, 3000, 572, 324, "400 x 300"},
    // From x 325 at scale 1.89: 755 to the right edge (399 x 1.89 = 754, 400 x 1.89 = 756); from
    // y 530, 1200 to the footer at y 1730 (635 x 1.89 = 1200, 636 x 1.89 = 1202).
    {"a large map", "PETA/P001A.JPG", 3000, 4000, 399, 635, "228 x 600"},
};

std::string sizeSaid(int width, int height)
{
    return "at most " + std::to_string(width) + " x " + std::to_string(height) + " pixels fit this slot";
}

TEST(ContentCheck, APictureIsToldTheLargestSizeThatLiesOverNothingThere)
{
    for (const RoomCase& c : roomCases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        folder.write(c.path, jpeg(c.width, c.height));
        const CheckReport oversized = checkLaidOut(folder);
        const std::map<std::string, const CheckFinding*> found = placeFindings(oversized);
        ASSERT_EQ(found.count(c.path), 1u) << listed(oversized);
        const std::string& message = found.at(c.path)->message;
        EXPECT_NE(message.find(sizeSaid(c.fitsWidth, c.fitsHeight) + ", on the stage and over nothing, and " + c.framed +
                               " fill its frame"),
                  std::string::npos)
            << message;

        const struct {
            int width, height;
            bool fits;
        } sizes[] = {{c.fitsWidth, c.fitsHeight, true},
                     {c.fitsWidth + 1, c.fitsHeight, false},
                     {c.fitsWidth, c.fitsHeight + 1, false}};
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
            folder.write(c.path, jpeg(size.width, size.height));
            const CheckReport report = checkLaidOut(folder);
            EXPECT_EQ(placeFindings(report).empty(), size.fits) << listed(report);
            EXPECT_EQ(report.exitStatus(), size.fits ? 0 : 1) << listed(report);
        }
    }
}

// The same, drawn: on the real stage, a picture of the size the check gives leaves every control
// of its screen as the sample draws it; one pixel lower, it covers the row of buttons below.
TEST(ContentCheck, ThePictureOfTheSizeGivenLeavesEveryControlAsDrawn)
{
    const auto drawnScreen = [](const ContentFolder& folder) {
        StageDriver driver(QString::fromStdString(folder.path().string()));
        EXPECT_EQ(driver.run("settle"), "");
        EXPECT_EQ(driver.run("show ft1 \"Scene 11\""), "");
        EXPECT_EQ(driver.run("settle"), "");
        return driver.stage().window().grabWindow();
    };
    // The pixels of the screen's controls that differ from those the sample draws.
    const ContentFolder sample;
    const QImage asSampled = drawnScreen(sample);
    const std::vector<ControlPlace>& controls = layouts().at("ft1");
    ASSERT_FALSE(controls.empty());
    const auto changedControls = [&](const QImage& drawn) {
        std::set<std::string> changed;
        EXPECT_EQ(drawn.size(), asSampled.size());
        for (const ControlPlace& control : controls)
            for (int y = static_cast<int>(control.y); y < static_cast<int>(control.y + control.height); ++y)
                for (int x = static_cast<int>(control.x); x < static_cast<int>(control.x + control.width); ++x)
                    if (drawn.pixel(x, y) != asSampled.pixel(x, y))
                        changed.insert(control.id);
        return changed;
    };
    const struct {
        std::string path;
        int width, height;
        std::set<std::string> changed;
    } cases[] = {
        {"FOTO/001B.JPG", 572, 324, {}},
        {"FOTO/001B.JPG", 572, 325, {"BTIN11001", "BTPT11001", "BTS11001"}},
        {"FOTO/001A.JPG", 572, 407, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
        const ContentFolder folder;
        folder.write(c.path, jpeg(c.width, c.height));
        EXPECT_EQ(changedControls(drawnScreen(folder)), c.changed);
    }
}

} // namespace
} // namespace roadkiosk::testing
