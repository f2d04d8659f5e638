#pragma once

#include "stage/JpegDecoding.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace roadkiosk {

struct PictureVerdict {
    std::string trouble; // empty: decodes
    int width = 0;       // as shown, turned upright by its EXIF orientation
    int height = 0;
    bool turned = false; // the EXIF orientation swaps width and height
};

// Reads and decodes one picture as the kiosk does at a place of its (whether it shows does not
// depend on the place).
PictureVerdict inspectPicture(const std::filesystem::path& folder, const std::string& relative,
                              const PicturePlacement& placement);

// The drawn size of a picture side: the stage's own rounding.
long drawn(int pixels, double scale);

// Says whether one picture shows; where it is drawn is held to its screens by checkPicturePlaces.
std::vector<CheckFinding> checkPicture(const std::string& path, const PictureVerdict& verdict,
                                       const std::vector<const ScreenPicture*>& placedSlots);

} // namespace roadkiosk
