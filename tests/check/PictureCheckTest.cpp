/*
 * Replaces or removes one picture of the sample content and runs the check on the folder. Pictures
 * that cannot be decoded must give an error and pictures that reach past the stage a warning, each
 * tied to the screen that uses the picture. A second test feeds in unusual but valid JPEGs, which
 * must pass without any finding on them.
 */
#include "tests/support/CheckFixtures.h"

namespace roadkiosk::testing {
namespace {

struct PictureCase {
    std::string name;
    std::string path;
    std::function<std::optional<std::string>(const std::string& sample)> bytes; // no value: remove it
    Severity severity;
    Kind kind;
    std::string says;
    std::string screen;
};

TEST(ContentCheck, APictureThatWillNotShowOrDoesNotFitNamesItsScreen)
{
    // The last case shows how the reach is worked out: turned by its orientation the map is 600
    // wide, 600 x 1.89 = 1134, and from x 325 it ends at 1459, which is 379 past a right edge at
    // 1080. Measured as stored, 228 wide, it would end near 756 and seem to fit.
    const std::vector<PictureCase> cases = {
        {"missing", "FOTO/001A.JPG", [](const std::string&) { return std::nullopt; }, Severity::Error, Kind::EmptySlot,
         "is missing", "ft1"},
        {"not a JPEG", "FOTO/002B.JPG", [](const std::string&) { return "not a picture"; }, Severity::Error,
         Kind::EmptySlot, "is not a JPEG", "ft2"},
        {"a PNG", "PETA/P003A.JPG", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n....", 12); },
         Severity::Error, Kind::EmptySlot, "is a PNG picture, not a JPEG", "pt3"},
        {"truncated", "FOTO JBT/001/AW 15.001.002.JPG",
         [](const std::string& sample) { return sample.substr(0, sample.size() / 2); }, Severity::Error,
         Kind::EmptySlot, "truncated or damaged", "fta001002"},
        // 400 x 4000 drawn at 1.45 shows only its first 958 rows: the kiosk refuses it all the same.
        {"truncated below what the stage shows", "FOTO/001B.JPG",
         [](const std::string&) {
             const std::string tall = jpeg(400, 4000);
             // Only the last 16 bytes go, so the damage lies at the end of the image data, in rows
             // the stage would not show. A check that decoded just the visible part would miss it.
             return tall.substr(0, tall.size() - 16);
         },
         Severity::Error, Kind::EmptySlot, "cannot be decoded: it is truncated or damaged (", "ft1"},
        {"only a start", "FOTO/009A.JPG", [](const std::string&) { return std::string("\xFF\xD8\xFF\xE0", 4); },
         Severity::Error, Kind::EmptySlot, "is not a decodable JPEG", "ft9"},
        {"over the limit", "FOTO JBT/001/TKK 15.001.003.JPG",
         [](const std::string& sample) { return claimingSize(sample, 5000, 5000); }, Severity::Error, Kind::EmptySlot,
         "5000 x 5000 pixels, more than the kiosk decodes", "ftb001003"},
        {"too wide for an upper photo", "FOTO/001A.JPG", [](const std::string&) { return jpeg(700, 300); },
         Severity::Warning, Kind::OffStage, "185 past the right edge", "ft1"},
        {"too tall for a map", "PETA/P001A.JPG", [](const std::string&) { return jpeg(228, 800); }, Severity::Warning,
         Kind::OffStage, "past the bottom", "pt1"},
        {"a map that its EXIF orientation turns too wide", "PETA/P002A.JPG",
         [](const std::string&) { return withOrientation(jpeg(228, 600), 6); }, Severity::Warning, Kind::OffStage,
         "is 600 x 228 pixels as its EXIF orientation turns it: at scale 1.89 from x 325, y 530 it reaches 379 past the "
         "right edge",
         "pt2"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        // The change receives the sample's bytes, so a case can damage a real picture instead of
        // building one; no value means that the file is removed.
        const std::optional<std::string> bytes = c.bytes(folder.read(c.path));
        if (bytes)
            folder.write(c.path, *bytes);
        else
            folder.remove(c.path);
        const CheckReport report = check(folder);

        const CheckFinding& finding = theFinding(report, c.path, c.severity);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        // The target must be this screen and path alone, so a finding that also blamed another
        // screen would fail.
        EXPECT_EQ(targetsOf(finding, c.kind), (Targets{{c.screen, c.path}}));
        // Warnings count here too: a picture that merely reaches off the stage gives the same exit
        // status as one that cannot be decoded.
        EXPECT_EQ(report.exitStatus(), 1);
    }
}

TEST(ContentCheck, PicturesAsCamerasAndEditorsWriteThemPassAsTheKioskShowsThem)
{
    const struct {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {
        {"CMYK from an editor", "FOTO/001A.JPG", testPicture("cmyk-adobe.jpg")},
        {"YCCK from an editor", "FOTO JBT/001/AW 15.001.002.JPG", testPicture("ycck-adobe.jpg")},
        {"a portrait photo turned by its camera", "FOTO/001B.JPG", testPicture("portrait-photo-8.jpg")},
        // 600 x 228 as stored would reach past the right edge.
        {"a map stored on its side", "PETA/P001A.JPG", testPicture("map-stored-sideways-6.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty bytes would say nothing about the picture format. A failed ASSERT leaves the whole
        // test function, so the cases after it do not run either.
        ASSERT_FALSE(c.bytes.empty());
        const ContentFolder folder;
        folder.write(c.path, c.bytes);
        const CheckReport report = check(folder);
        EXPECT_TRUE(findingsOn(report, c.path).empty()) << listed(report);
        // A zero status asks more than the line before it: the replaced picture must not cause a
        // finding under some other file either.
        EXPECT_EQ(report.exitStatus(), 0) << listed(report);
    }
}

} // namespace
} // namespace roadkiosk::testing
