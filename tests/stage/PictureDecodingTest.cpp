// The decoder on pictures made by tests/pictures/make-test-pictures.py: every quadrant's colour is
// the one the generator painted there, as shown upright.
#include "stage/JpegDecoding.h"

#include <QColor>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace roadkiosk::testing {
namespace {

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

TEST(PictureDecoding, EveryExifOrientationShowsThePictureUpright)
{
    const char* names[] = {"oriented-1.jpg", "oriented-2.jpg", "oriented-3.jpg", "oriented-4.jpg",
                           "oriented-5.jpg", "oriented-6.jpg", "oriented-7.jpg", "oriented-8.jpg",
                           "oriented-6-big-endian.jpg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = testPicture(name);
        ASSERT_FALSE(bytes.empty());
        const QImage image = decodeJpeg(bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 48));
        EXPECT_TRUE(quadrantsAre(image, uprightQuadrants));
    }
}

TEST(PictureDecoding, CmykAndYcckShowTheirInksAsRgb)
{
    // The generator's inks: cyan; magenta and yellow; 75 % black; half magenta, full yellow and 25 % black.
    constexpr std::array<Rgb, 4> asRgb = {{{0, 255, 255}, {255, 0, 0}, {64, 64, 64}, {191, 95, 0}}};
    for (const char* name : {"cmyk-adobe.jpg", "ycck-adobe.jpg", "cmyk-unmarked.jpg"}) {
        SCOPED_TRACE(name);
        const QImage image = decodeJpeg(testPicture(name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 32));
        EXPECT_TRUE(quadrantsAre(image, asRgb));
    }
}

TEST(PictureDecoding, ATruncatedCmykPictureIsRefused)
{
    const std::string bytes = testPicture("ycck-adobe.jpg");
    EXPECT_TRUE(decodeJpeg(bytes.substr(0, bytes.size() * 3 / 4)).isNull());
}

// oriented-6.jpg with one change inside its EXIF block: the picture shows as stored.
TEST(PictureDecoding, AnExifBlockThatCannotBeReadLeavesThePictureAsStored)
{
    const std::string original = testPicture("oriented-6.jpg");
    const std::size_t exif = original.find(std::string("Exif\0\0", 6));
    ASSERT_NE(exif, std::string::npos);
    const std::size_t tiff = exif + 6;
    const std::size_t entry = tiff + 10; // after the directory's entry count
    ASSERT_EQ(original.substr(tiff, 4), std::string("II*\0", 4));
    ASSERT_EQ(original.substr(entry, 10), std::string("\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00", 10))
        << "the first entry is the orientation, 6";
    const std::size_t segmentLength = (static_cast<unsigned char>(original[exif - 2]) << 8) |
                                      static_cast<unsigned char>(original[exif - 1]);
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
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_EQ(exifOrientation(bytes), 1);
        const QImage image = decodeJpeg(bytes);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(48, 32));
    }
}

TEST(PictureDecoding, MarkersThatEndEarlyGiveNoOrientation)
{
    const std::string original = testPicture("oriented-8.jpg");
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
        EXPECT_TRUE(decodeJpeg(c.bytes).isNull());
    }
    EXPECT_EQ(exifOrientation(original), 8);
}

} // namespace
} // namespace roadkiosk::testing
