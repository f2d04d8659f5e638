// Any bytes as a picture file: decoded, or refused, the same wherever it is placed; a decoded picture
// is within the limit and of the size its header gives, turned as its EXIF orientation says, and
// gives exactly its part on the stage, whole.
#include "FuzzCheck.h"
#include "nav/StageSize.h"
#include "stage/JpegDecoding.h"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace roadkiosk {
namespace {

// TurboJPEG is prebuilt, without coverage counters. These counters, which libFuzzer reads as
// coverage, tell apart pictures by what their header says, so each kind stays in the corpus.
constexpr int subsamplings = TJ_NUMSAMP + 1; // and "unknown"
constexpr int colourspaces = TJ_NUMCS + 1;
constexpr int sizeClasses = 17; // log2 of a side, 0 for none
__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t kindCounters[2 * subsamplings * colourspaces];
__attribute__((section("__libfuzzer_extra_counters"), used)) std::uint8_t sizeCounters[sizeClasses * sizeClasses];

int sizeClass(int side) { return side <= 0 ? 0 : std::min(sizeClasses - 1, static_cast<int>(std::bit_width(static_cast<unsigned>(side)))); }

// Counts the picture's kind; gives the size its header declares, or an empty size.
QSize countKind(const std::uint8_t* data, std::size_t size, bool decoded)
{
    tjhandle decoder = tjInitDecompress();
    if (!decoder)
        return {};
    int width = 0, height = 0, subsampling = -1, colourspace = -1;
    QSize declared;
    if (tjDecompressHeader3(decoder, data, static_cast<unsigned long>(size), &width, &height, &subsampling,
                            &colourspace) == 0) {
        const int s = subsampling >= 0 && subsampling < TJ_NUMSAMP ? subsampling : TJ_NUMSAMP;
        const int c = colourspace >= 0 && colourspace < TJ_NUMCS ? colourspace : TJ_NUMCS;
        ++kindCounters[((decoded ? 1 : 0) * subsamplings + s) * colourspaces + c];
        ++sizeCounters[sizeClass(width) * sizeClasses + sizeClass(height)];
        declared = QSize(width, height);
    }
    tjDestroy(decoder);
    return declared;
}

// The size in the first frame header, read here: TurboJPEG gives none for sampling factors it
// has no name for, which libjpeg decodes all the same.
QSize frameSize(std::string_view bytes)
{
    std::size_t at = 2;
    while (at + 9 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { // a marker without a length, which libjpeg passes over
            at += 2;
            continue;
        }
        const std::size_t length = (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return QSize((static_cast<unsigned char>(bytes[at + 7]) << 8) | static_cast<unsigned char>(bytes[at + 8]),
                         (static_cast<unsigned char>(bytes[at + 5]) << 8) | static_cast<unsigned char>(bytes[at + 6]));
        at += 2 + length;
    }
    return {};
}

} // namespace
} // namespace roadkiosk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace roadkiosk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // On the stage at a photo slot's scale, partly past its bottom and right, and at a tenth.
    const PicturePlacement placements[] = {{250, 530, 1.45}, {-37.5, 1900, 0.1}};
    const PictureDecode first = decodeJpeg(bytes, placements[0]);
    QSize declared = countKind(data, size, first.decoded());
    if (declared.isEmpty())
        declared = frameSize(bytes);
    const int orientation = exifOrientation(bytes);
    require(orientation >= 1 && orientation <= 8, "an orientation outside 1 to 8");
    unsigned sum = 0;
    for (const PicturePlacement& placement : placements) {
        const PictureDecode decoded = &placement == placements ? first : decodeJpeg(bytes, placement);
        require(decoded.status == first.status, "whether a picture shows depends on where it is placed");
        require(decoded.decoded() == decoded.description.empty(), "a refusal without its reason, or a reason for none");
        if (!decoded.decoded()) {
            require(decoded.picture.isNull(), "a refused picture has pixels");
            continue;
        }
        // Orientations 5 to 8 turn the picture a quarter.
        require(decoded.pixels == (orientation >= 5 ? declared.transposed() : declared),
                "a decoded picture is not of its declared size as oriented");
        require(static_cast<long long>(decoded.pixels.width()) * decoded.pixels.height() <= pictureLimitPixels,
                "a decoded picture is over the pixel limit");
        require(QRect(QPoint(0, 0), decoded.drawn).contains(decoded.visible) || decoded.visible.isEmpty(),
                "the part shown lies outside the picture");
        // Placed between pixels, the stage shows part of one drawn pixel more.
        const auto touched = [](double at, int side) {
            return static_cast<int>(std::ceil(side + (at - std::floor(at))));
        };
        require(decoded.visible.width() <= touched(placement.x, stageSize.width) &&
                    decoded.visible.height() <= touched(placement.y, stageSize.height),
                "the part shown is larger than the stage");
        require(decoded.visible.isEmpty() ? decoded.picture.isNull() : decoded.picture.size() == decoded.visible.size(),
                "the texture is not the size of the part shown");
        const QImage& image = decoded.picture;
        if (image.isNull())
            continue;
        const auto rowBytes = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.depth() / 8);
        require(static_cast<std::size_t>(image.bytesPerLine()) >= rowBytes, "a decoded row is shorter than the picture");
        // Reads every pixel, so the sanitizer sees a buffer smaller than the picture claims.
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (std::size_t x = 0; x < rowBytes; ++x)
                sum += row[x];
        }
    }
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}
