#pragma once

#include <QImage>

#include <string_view>

namespace roadkiosk {

// Larger pictures are refused before anything is allocated for them.
inline constexpr long long pictureLimitPixels = 4096LL * 4096LL;

// The EXIF orientation of a JPEG, 1 to 8, from its first EXIF segment before the first scan; 1 where
// there is none or it cannot be read.
int exifOrientation(std::string_view bytes);

// Decodes a baseline or progressive JPEG, grey, YCbCr, CMYK or YCCK, turned upright by its EXIF
// orientation; or gives a null image: for anything that is not a JPEG, a truncated or damaged one
// (which would otherwise show half grey), one over the pixel limit, and a progressive one with an
// excessive number of scans.
QImage decodeJpeg(std::string_view bytes);

} // namespace roadkiosk
