#pragma once

#include "content/PictureSlot.h"
#include "content/XmlFileLoad.h"
#include "nav/ScreenCatalogue.h"

#include <cstddef>
#include <string>
#include <vector>

namespace roadkiosk {

// What the kiosk reads, found by running every position's setup: the loads and picture slots of
// each screen, named by the screen's label.
struct ScreenLoad {
    std::string screen;
    XmlFileLoad load;
};
struct ScreenPicture {
    std::string screen;
    PictureSlot slot;
};
struct ScreenReading {
    std::vector<ScreenLoad> loads;
    std::vector<ScreenPicture> pictures;
    std::size_t screens = 0; // positions with a setup
};

ScreenReading discoverScreenReading(const ScreenCatalogue& catalogue);

} // namespace roadkiosk
