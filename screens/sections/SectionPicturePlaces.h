#pragma once

#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace roadkiosk {

// Where the stage draws a picture of a section's screen, and the frame its QML draws beneath it:
// a picture of the frame's pixel size, drawn at the scale, covers the frame exactly.
struct PicturePlace {
    int x;
    int y;
    double scale;
    int framedWidth;  // pixels
    int framedHeight; // pixels
};

// Rounded as the stage rounds a picture's drawn size.
inline int drawnLength(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

inline void placePictureAt(ScreenNavigator& navigator, std::string path, const PicturePlace& place)
{
    navigator.placePicture(std::move(path), place.x, place.y, place.scale);
}

// The content's "pictures": each frame's x, y, width and height, in the order they are placed.
inline ContentProperty picturesProperty(std::span<const PicturePlace> places)
{
    std::vector<ContentRecord> frames;
    for (const PicturePlace& place : places)
        frames.push_back({{"x", std::to_string(place.x)},
                          {"y", std::to_string(place.y)},
                          {"width", std::to_string(drawnLength(place.framedWidth, place.scale))},
                          {"height", std::to_string(drawnLength(place.framedHeight, place.scale))}});
    return {"pictures", std::move(frames)};
}

} // namespace roadkiosk
