#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <string>
#include <string_view>

namespace roadkiosk {

// Larger pictures are refused before anything is allocated for them.
inline constexpr long long pictureLimitPixels = 4096LL * 4096LL;
// A progressive picture in more scans is refused: each scan passes over the whole picture again.
inline constexpr int pictureScanLimit = 500;

// Where a picture is drawn on the stage: from x, y, at `scale` of its pixels.
struct PicturePlacement {
    double x = 0;
    double y = 0;
    double scale = 1;
};

enum class PictureDecodeStatus {
    Decoded,
    NotAJpeg,     // another kind of file, or of picture
    NoPicture,    // its header cannot be read, or gives no size
    TooLarge,     // more pixels than the kiosk decodes
    TooManyScans, // a progressive picture in more scans than the kiosk decodes
    Damaged,      // truncated or damaged data, anywhere in the file: it would show in part grey
};

// A picture decoded for its place on the stage, or why it cannot be shown. Whether it can does not
// depend on the place: every row is checked, whether or not it is seen.
struct PictureDecode {
    PictureDecodeStatus status = PictureDecodeStatus::Damaged;
    std::string description; // for a maintainer, in lower case: what is wrong; empty when decoded
    QSize pixels;            // as shown, turned upright by its EXIF orientation; empty when unread
    bool turned = false;     // the orientation swaps width and height
    QSize drawn;             // its size on the stage: the pixels at the placement's scale
    QRect visible;           // the part of `drawn` on the stage, from the picture's top left
    QImage picture;          // that part as drawn; null where none of it is on the stage

    bool decoded() const { return status == PictureDecodeStatus::Decoded; }
};

// The EXIF orientation of a JPEG, 1 to 8, from its first EXIF segment before the first scan; 1 where
// there is none or it cannot be read.
int exifOrientation(std::string_view bytes);

// Whether a decode holds the whole picture in memory at once, whatever is shown of it: a large
// progressive JPEG, whose every scan adds to every block.
inline constexpr long long wholeInMemoryPixels = 2'000'000;
bool decodedWholeInMemory(std::string_view bytes);

// Decodes a baseline or progressive JPEG, grey, YCbCr, CMYK or YCCK, turned upright by its EXIF
// orientation, at the placement's scale, keeping only what lies on the stage: at a reduced size
// where the drawn picture is smaller than its pixels, and only the rows and columns that are seen.
// Refuses anything that is not a JPEG, a truncated or damaged one, one over the pixel limit, and a
// progressive one in too many scans.
PictureDecode decodeJpeg(std::string_view bytes, const PicturePlacement& placement);

} // namespace roadkiosk
