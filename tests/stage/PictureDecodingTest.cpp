// The decoder on pictures made by tests/pictures/make-test-pictures.py: every quadrant's colour is
// the one the generator painted there, as shown upright.
#include "stage/JpegDecoding.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace roadkiosk::testing {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string testPicture(const std::string& name)
{
    std::ifstream in(std::filesystem::path(ROADKIOSK_TEST_PICTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using Rgb = std::array<int, 3>;

// Top left, top right, bottom left, bottom right, as the generator paints them upright.
constexpr std::array<Rgb, 4> uprightQuadrants = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};

::testing::AssertionResult quadrantsAre(const QImage& image, const std::array<Rgb, 4>& expected, int tolerance = 8)
{
    const int w = image.width(), h = image.height();
    // The centres lie far from the borders between quadrants, where JPEG compression blends
    // colours. For 32 x 48 they are (8, 12), (24, 12), (8, 36) and (24, 36), in the order of the
    // expected colours.
    const std::array<QPoint, 4> centres = {QPoint(w / 4, h / 4), QPoint(w * 3 / 4, h / 4), QPoint(w / 4, h * 3 / 4),
                                           QPoint(w * 3 / 4, h * 3 / 4)};
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QColor colour = image.pixelColor(centres[i]);
        const Rgb got = {colour.red(), colour.green(), colour.blue()};
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(got[c] - expected[i][c]) > tolerance)
                return ::testing::AssertionFailure()
                       << "quadrant " << i << " is " << got[0] << "," << got[1] << "," << got[2] << ", not "
                       << expected[i][0] << "," << expected[i][1] << "," << expected[i][2];
    }
    return ::testing::AssertionSuccess();
}

// Painted in the generator's four colours, one to a quadrant, and written by Qt's own JPEG writer.
std::string quadrantJpeg(int width, int height, bool progressive = false)
{
    QImage painted(width, height, QImage::Format_RGB32);
    QPainter painter(&painted);
    // The right and bottom quadrants take what the halving leaves over: a width of 5 splits into 2
    // and 3, so no column stays unpainted.
    const int w = width / 2, h = height / 2;
    painter.fillRect(0, 0, w, h, QColor(255, 0, 0));
    painter.fillRect(w, 0, width - w, h, QColor(0, 255, 0));
    painter.fillRect(0, h, w, height - h, QColor(0, 0, 255));
    painter.fillRect(w, h, width - w, height - h, QColor(255, 255, 0));
    // Painting has to be finished before the writer reads the image.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    // A failed write is reported here, yet the function still returns whatever bytes there are.
    EXPECT_TRUE(writer.write(painted)) << writer.errorString().toStdString();
    return bytes.toStdString();
}

// Grain throughout, so that its rows, not its header, make up the file.
std::string noisyJpeg(int width, int height)
{
    QImage painted(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same grain on every run, so cuts at a given share of the file fall
    // in the same place.
    QRandomGenerator random(3);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 expects its unused top byte to be 0xFF, hence the mask on each random pixel
        // below.
        auto* row = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    EXPECT_TRUE(writer.write(painted)) << writer.errorString().toStdString();
    return bytes.toStdString();
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

::testing::AssertionResult isColour(const QColor& colour, const Rgb& expected, int tolerance = 12)
{
    const Rgb got = {colour.red(), colour.green(), colour.blue()};
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(got[c] - expected[c]) > tolerance)
            return ::testing::AssertionFailure() << got[0] << "," << got[1] << "," << got[2] << " is not " << expected[0]
                                                 << "," << expected[1] << "," << expected[2];
    return ::testing::AssertionSuccess();
}

// Orientations 5 to 8 swap the axes: such a picture is stored as 48 x 32 and must still come out
// as 32 x 48. The last name repeats orientation 6 with the other byte order than the "II" of
// oriented-6.jpg.
TEST(PictureDecoding, EveryExifOrientationShowsThePictureUpright)
{
    const char* names[] = {"oriented-1.jpg", "oriented-2.jpg", "oriented-3.jpg", "oriented-4.jpg",
                           "oriented-5.jpg", "oriented-6.jpg", "oriented-7.jpg", "oriented-8.jpg",
                           "oriented-6-big-endian.jpg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = testPicture(name);
        ASSERT_FALSE(bytes.empty());
        const QImage image = decodeJpeg(bytes, {}).picture;
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 48));
        EXPECT_TRUE(quadrantsAre(image, uprightQuadrants));
    }
}

// Each channel is 255 x (1 - ink) x (1 - black). 75 % black gives 255 x 0.25, about 64, in all
// three. The last quadrant has red 255 x 0.75, about 191, green 255 x 0.5 x 0.75, about 95, and
// blue 0 from the full yellow.
TEST(PictureDecoding, CmykAndYcckShowTheirInksAsRgb)
{
    // The generator's inks: cyan; magenta and yellow; 75 % black; half magenta, full yellow and 25 % black.
    constexpr std::array<Rgb, 4> asRgb = {{{0, 255, 255}, {255, 0, 0}, {64, 64, 64}, {191, 95, 0}}};
    for (const char* name : {"cmyk-adobe.jpg", "ycck-adobe.jpg", "cmyk-unmarked.jpg"}) {
        SCOPED_TRACE(name);
        const QImage image = decodeJpeg(testPicture(name), {}).picture;
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(quadrantsAre(image, asRgb));
    }
}

TEST(PictureDecoding, ATruncatedCmykPictureIsRefused)
{
    // The file still begins as a JPEG and loses only its last quarter; the rows that remain must
    // not be passed off as a picture.
    const std::string bytes = testPicture("ycck-adobe.jpg");
    EXPECT_FALSE(decodeJpeg(bytes.substr(0, bytes.size() * 3 / 4), {}).decoded());
}

// oriented-6.jpg with one change inside its EXIF block: the picture shows as stored.
TEST(PictureDecoding, AnExifBlockThatCannotBeReadLeavesThePictureAsStored)
{
    const std::string original = testPicture("oriented-6.jpg");
    // The length is given because the identifier holds null bytes, at which a plain literal would
    // end.
    const std::size_t exif = original.find(std::string("Exif\0\0", 6));
    ASSERT_NE(exif, std::string::npos);
    // Offsets inside the TIFF block count from here, after the six identifier bytes.
    const std::size_t tiff = exif + 6;
    // Eight bytes of TIFF header and two of entry count come before the first entry. This takes
    // the directory to follow the header directly, which the assertion on the entry's bytes
    // confirms.
    const std::size_t entry = tiff + 10; // after the directory's entry count
    ASSERT_EQ(original.substr(tiff, 4), std::string("II*\0", 4));
    // Little-endian fields: the tag at +0, the type at +2 (3, a short), the count at +4 (1) and
    // the value at +8 (6). The cases below patch these offsets.
    ASSERT_EQ(original.substr(entry, 10), std::string("\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00", 10))
        << "the first entry is the orientation, 6";
    // JPEG segment lengths are big-endian whatever order the TIFF block uses, and stand just
    // before the identifier.
    const std::size_t segmentLength = (static_cast<unsigned char>(original[exif - 2]) << 8) |
                                      static_cast<unsigned char>(original[exif - 1]);
    // The length counts its own two bytes and the six of the identifier. A length of 34 leaves a
    // block of 26 bytes, whose last offset is 25. The offset is written as a single byte, so the
    // block may not be longer than 256 bytes.
    const auto lastByte = static_cast<char>(segmentLength - 2 - 6 - 1); // of the TIFF block
    const struct {
        const char* name;
        std::size_t at;
        std::string bytes;
    } cases[] = {
        {"orientation 0", entry + 8, std::string("\x00\x00", 2)},
        {"orientation 9", entry + 8, std::string("\x09\x00", 2)},
        {"orientation 65535", entry + 8, "\xFF\xFF"},
        {"orientation as a long", entry + 2, std::string("\x04\x00", 2)},
        {"two orientations", entry + 4, std::string("\x02\x00", 2)},
        {"a directory far past the block", tiff + 4, "\xF0\xFF\xFF\xFF"},
        {"a directory at the block's last byte", tiff + 4, std::string({lastByte, 0, 0, 0})},
        {"entries past the block", tiff + 8, "\xFF\xFF"},
        {"an unknown byte order", tiff, "XX"},
        {"not 42", tiff + 2, std::string("\x2B\x00", 2)},
        {"not an EXIF segment", exif, "Exig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = original;
        // Each patch replaces as many bytes as it brings, so the segment length and all later
        // markers stay valid and only the patched field differs.
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_EQ(exifOrientation(bytes), 1);
        const QImage image = decodeJpeg(bytes, {}).picture;
        ASSERT_FALSE(image.isNull());
        // The stored size, not the 32 x 48 that orientation 6 would give, shows that no turn was
        // applied.
        EXPECT_EQ(image.size(), QSize(48, 32));
    }
}

TEST(PictureDecoding, MarkersThatEndEarlyGiveNoOrientation)
{
    const std::string original = testPicture("oriented-8.jpg");
    // A segment's length includes its own two bytes, so one is impossible, and a reader that steps
    // on by it would lose its place. The cut at "Exif" + 12 keeps the identifier and six of the
    // eight TIFF header bytes, ending within the directory's offset. The fill bytes never reach a
    // marker code, so a search for one has to stop at the end of the data.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a start marker only", "\xFF\xD8"},
        {"a segment length past the end", std::string("\xFF\xD8\xFF\xE1\xFF\xFF", 6) + "Exif"},
        {"a segment length of one", std::string("\xFF\xD8\xFF\xE1\x00\x01", 6)},
        {"cut inside the EXIF block", original.substr(0, original.find("Exif") + 12)},
        {"fill bytes to the end", std::string("\xFF\xD8", 2) + std::string(64, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exifOrientation(c.bytes), 1);
        EXPECT_FALSE(decodeJpeg(c.bytes, {}).decoded());
    }
    // The undamaged file gives 8, so the 1 for its cut copy comes from the cut.
    EXPECT_EQ(exifOrientation(original), 8);
}

// Each test picture is 32 x 48 upright, drawn here at scale 2 (64 x 96): partly past each edge of
// the stage, the part decoded is the part on the stage, upright, in the colours painted there.
TEST(PictureDecoding, OnlyThePartOnTheStageIsDecodedAtItsDrawnSize)
{
    const Rgb red = uprightQuadrants[0], green = uprightQuadrants[1], blue = uprightQuadrants[2],
              yellow = uprightQuadrants[3];
    const struct {
        const char* name;
        PicturePlacement placement;
        // In pixels of the drawn picture, not of the stage. At x -48 the first 48 of 64 columns
        // are off the stage, leaving columns 48 to 63; at x 1064 only the first 16 fit before
        // 1080.
        QRect visible;
        // Colours at points of the decoded part, in its own pixels.
        std::vector<std::pair<QPoint, Rgb>> colours;
    } cases[] = {
        {"on the stage", {100, 100, 2}, {0, 0, 64, 96}, {{{16, 24}, red}, {{48, 24}, green}, {{16, 72}, blue}, {{48, 72}, yellow}}},
        {"past the right edge", {1080 - 16, 0, 2}, {0, 0, 16, 96}, {{{8, 24}, red}, {{8, 72}, blue}}},
        {"past the left edge", {-48, 500, 2}, {48, 0, 16, 96}, {{{8, 24}, green}, {{8, 72}, yellow}}},
        {"past the bottom", {0, 1920 - 24, 2}, {0, 0, 64, 24}, {{{16, 12}, red}, {{48, 12}, green}}},
        {"past the top", {500, -72, 2}, {0, 72, 64, 24}, {{{16, 12}, blue}, {{48, 12}, yellow}}},
        {"past the top and right", {1080 - 40, -40, 2}, {0, 40, 40, 56}, {{{16, 4}, red}, {{36, 4}, green}, {{16, 40}, blue}, {{36, 40}, yellow}}},
    };
    const char* names[] = {"oriented-1.jpg", "oriented-2.jpg", "oriented-3.jpg", "oriented-4.jpg",
                           "oriented-5.jpg", "oriented-6.jpg", "oriented-7.jpg", "oriented-8.jpg"};
    for (const char* name : names)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.name);
            const PictureDecode decoded = decodeJpeg(testPicture(name), c.placement);
            ASSERT_TRUE(decoded.decoded()) << decoded.description;
            // The size is the upright one for every orientation and is not affected by the scale
            // or by what is cut off.
            EXPECT_EQ(decoded.pixels, QSize(32, 48));
            EXPECT_EQ(decoded.drawn, QSize(64, 96));
            EXPECT_EQ(decoded.visible, c.visible);
            // Fatal, because the points below must lie inside the picture. A point plus the
            // visible part's origin gives its place in the drawn picture: (36, 4) past the top and
            // right is (36, 44), right of 32 and above 48, so green.
            ASSERT_EQ(decoded.picture.size(), c.visible.size());
            for (const auto& [point, colour] : c.colours)
                EXPECT_TRUE(isColour(at(decoded.picture, point.x(), point.y()), colour)) << point.x() << "," << point.y();
        }
}

TEST(PictureDecoding, APictureOffTheStageIsDecodedWithoutPixels)
{
    // The first starts at the column after the stage's last, 1079. The second is 96 high and ends
    // just above row 0. The third lies below the stage.
    for (const PicturePlacement placement : {PicturePlacement{1080, 0, 2}, PicturePlacement{0, -96, 2}, PicturePlacement{-200, 1920, 1}}) {
        const PictureDecode decoded = decodeJpeg(testPicture("oriented-6.jpg"), placement);
        // Being off the stage is no failure: the status is good and the pixel size known, while
        // the visible part is empty and the picture null.
        EXPECT_TRUE(decoded.decoded());
        EXPECT_TRUE(decoded.visible.isEmpty());
        EXPECT_TRUE(decoded.picture.isNull());
        EXPECT_EQ(decoded.pixels, QSize(32, 48));
    }
}

// Large pictures, at the scales of the kiosk's slots and below: the texture is never larger than
// the part on the stage, and shows the quadrant painted there.
TEST(PictureDecoding, ALargePictureGivesNoMoreThanItsPartOnTheStage)
{
    const Rgb red = uprightQuadrants[0], green = uprightQuadrants[1], blue = uprightQuadrants[2],
              yellow = uprightQuadrants[3];
    // 4096 x 4096 is 16777216 pixels, exactly the most the kiosk decodes; the wide picture has
    // 16768000, just below it.
    const std::string large = quadrantJpeg(4096, 4096);
    const std::string progressive = quadrantJpeg(4096, 4096, true);
    const std::string wide = quadrantJpeg(65500, 256);
    const struct {
        const char* name;
        // A pointer, so that the cases share the strings above instead of copying them.
        const std::string* bytes;
        PicturePlacement placement;
        // Pixels times scale, rounded to the nearest: 4096 x 1.45 is 5939.2, so 5939, and 4096 x
        // 0.1 is 409.6, so 410.
        QSize drawn;
        // A photo slot at (250, 530) leaves 1080 - 250 = 830 columns and 1920 - 530 = 1390 rows.
        // At x -37.5 the stage covers the drawn columns from 37.5 to 1117.5, which touches columns
        // 37 to 1117, 1081 of them.
        QRect visible;
        // With 1229 drawn and 600 cut off, the middle lies at 614.5 - 600 = 14.5, so points at 5
        // and 40 fall on either side of it.
        std::vector<std::pair<QPoint, Rgb>> colours;
    } cases[] = {
        {"a photo slot", &large, {250, 530, 1.45}, {5939, 5939}, {0, 0, 830, 1390}, {{{415, 695}, red}}},
        {"a progressive one", &progressive, {250, 530, 1.45}, {5939, 5939}, {0, 0, 830, 1390}, {{{415, 695}, red}}},
        {"a quarter", &large, {0, 0, 0.25}, {1024, 1024}, {0, 0, 1024, 1024},
         {{{256, 256}, red}, {{768, 256}, green}, {{256, 768}, blue}, {{768, 768}, yellow}}},
        {"a tenth, below an eighth", &large, {10, 20, 0.1}, {410, 410}, {0, 0, 410, 410},
         {{{100, 100}, red}, {{310, 100}, green}, {{100, 310}, blue}, {{310, 310}, yellow}}},
        {"three eighths, its middle on the stage's corner", &large, {1080 - 768, 1920 - 768, 0.375}, {1536, 1536},
         {0, 0, 768, 768}, {{{700, 700}, red}}},
        {"its middle at the stage's corner, a whole view", &large, {-600, -600, 0.3}, {1229, 1229}, {600, 600, 629, 629},
         {{{5, 5}, red}, {{40, 5}, green}, {{5, 40}, blue}, {{40, 40}, yellow}}},
        {"65500 x 256 in a photo slot", &wide, {250, 530, 1.45}, {94975, 371}, {0, 0, 830, 371},
         {{{400, 90}, red}, {{400, 280}, blue}}},
        // Placed between pixels, the stage shows part of one drawn pixel more: both edges' halves.
        {"wider than the stage, placed between pixels", &wide, {-37.5, 0, 0.1}, {6550, 26}, {37, 0, 1081, 26},
         {{{400, 5}, red}, {{400, 20}, blue}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here if the writer failed, before the decoder is blamed.
        ASSERT_FALSE(c.bytes->empty());
        const PictureDecode decoded = decodeJpeg(*c.bytes, c.placement);
        ASSERT_TRUE(decoded.decoded()) << decoded.description;
        EXPECT_EQ(decoded.drawn, c.drawn);
        EXPECT_EQ(decoded.visible, c.visible);
        ASSERT_EQ(decoded.picture.size(), c.visible.size());
        for (const auto& [point, colour] : c.colours)
            EXPECT_TRUE(isColour(at(decoded.picture, point.x(), point.y()), colour)) << point.x() << "," << point.y();
    }
}

// What cannot be shown says why, in the words the check prints; damage in rows that lie off the
// stage refuses the picture all the same, wherever it is placed.
TEST(PictureDecoding, APictureThatCannotBeShownSaysWhy)
{
    const std::string tall = noisyJpeg(64, 4096);
    std::string oversized = tall;
    // The marker of a baseline frame header. Two bytes of length and one of precision follow it,
    // so height and width, two bytes each, begin at +5. 0x1388 is 5000, and 25000000 pixels exceed
    // the limit although the data behind the header is unchanged.
    const std::size_t frame = oversized.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    oversized.replace(frame + 5, 4, std::string("\x13\x88\x13\x88", 4)); // 5000 x 5000
    const struct {
        const char* name;
        std::string bytes;
        PictureDecodeStatus status;
        // Only the start of the description. Where it ends in an open bracket, the detail that
        // follows is left unchecked.
        std::string says;
    } cases[] = {
        {"text", "not a picture", PictureDecodeStatus::NotAJpeg, "is not a JPEG"},
        {"empty", "", PictureDecodeStatus::NotAJpeg, "is not a JPEG"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n....", 12), PictureDecodeStatus::NotAJpeg, "is a PNG picture, not a JPEG"},
        {"a GIF", "GIF89a......", PictureDecodeStatus::NotAJpeg, "is a GIF picture, not a JPEG"},
        {"only a start", std::string("\xFF\xD8\xFF\xE0", 4), PictureDecodeStatus::NoPicture, "is not a decodable JPEG ("},
        {"cut in its header", tall.substr(0, 100), PictureDecodeStatus::NoPicture, "is not a decodable JPEG ("},
        {"over the limit", oversized, PictureDecodeStatus::TooLarge,
         "is 5000 x 5000 pixels, more than the kiosk decodes (16777216 pixels, e.g. 4096 x 4096)"},
        {"cut in its last rows", tall.substr(0, tall.size() - 200), PictureDecodeStatus::Damaged,
         "cannot be decoded: it is truncated or damaged ("},
        {"cut in its first rows", tall.substr(0, tall.size() / 20), PictureDecodeStatus::Damaged,
         "cannot be decoded: it is truncated or damaged ("},
    };
    // The first placement shows rows 0 to 1919, so a cut in the last rows lies below the stage.
    // The second shows only the last 96 rows, the third is past the right edge, and the fourth
    // shrinks the 4096 rows to 410, all on the stage.
    const PicturePlacement placements[] = {{0, 0, 1}, {0, -4000, 1}, {2000, 0, 1}, {0, 0, 0.1}};
    for (const auto& c : cases)
        for (const PicturePlacement& placement : placements) {
            SCOPED_TRACE(std::string(c.name) + " at y " + std::to_string(placement.y) + " x " + std::to_string(placement.x));
            const PictureDecode decoded = decodeJpeg(c.bytes, placement);
            EXPECT_EQ(decoded.status, c.status);
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(decoded.description.rfind(c.says, 0), 0u) << decoded.description;
            EXPECT_TRUE(decoded.picture.isNull());
        }
    // The same bytes without a cut decode, so the refusals above come from the damage and not from
    // the grain or the size.
    EXPECT_TRUE(decodeJpeg(tall, {0, 0, 1}).decoded()) << "whole, it decodes";
}

} // namespace
} // namespace roadkiosk::testing
