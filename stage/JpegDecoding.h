#pragma once

#include <QImage>

#include <string_view>

namespace roadkiosk {

// Larger pictures are refused before anything is allocated for them.
inline constexpr long long pictureLimitPixels = 4096LL * 4096LL;

// Decodes a baseline or progressive JPEG, or gives a null image: for anything that is not a JPEG,
// a truncated or damaged one (which would otherwise show half grey), one over the pixel limit, and
// a progressive one with an excessive number of scans.
QImage decodeJpeg(std::string_view bytes);

} // namespace roadkiosk
