#pragma once

#include "content/PictureSlot.h"
#include "content/XmlFileLoad.h"
#include "nav/ScreenCatalogue.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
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
    // The frame the screen draws beneath the picture, in picture pixels; 0 x 0 where it draws none.
    int framedWidth = 0;
    int framedHeight = 0;
};
struct ScreenReading {
    std::vector<ScreenLoad> loads;
    std::vector<ScreenPicture> pictures;
    std::size_t screens = 0; // positions with a setup
};

ScreenReading discoverScreenReading(const ScreenCatalogue& catalogue);

// The name the check gives the screen of a position: its label, or its scene and place.
std::string screenName(const Position& position, std::size_t index);

// A control as the stage lays it out: where it stands, and what a visitor reads on it.
struct ControlPlace {
    std::string id;
    std::string shown; // a button's text, a field's caption; empty when it shows neither
    bool button = false;
    std::string opens; // the label of the screen a touch goes to; empty: none
    double x = 0, y = 0, width = 0, height = 0;
};
// The controls of each screen, by screen name; a screen not in it is not looked at.
using ScreenLayouts = std::map<std::string, std::vector<ControlPlace>>;

// The caption a visitor reads beside each field, by screen and field id.
using FieldCaptions = std::map<std::pair<std::string, std::string>, std::string>;
FieldCaptions fieldCaptionsOf(const ScreenLayouts& layouts);

} // namespace roadkiosk
