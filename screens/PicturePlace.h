#pragma once

#include "content/PictureSlot.h"
#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace roadkiosk {

// Where the stage draws a picture of a section's or a bridge's screen, and the frame its QML draws beneath it:
// a picture of the frame's pixel size, drawn at the scale, covers the frame exactly.
struct PicturePlace {
    int x;
    int y;
    double scale;
    int framedWidth;  // pixels
    int framedHeight; // pixels
};

inline void placePictureAt(ScreenNavigator& navigator, std::string path, const PicturePlace& place)
{
    navigator.placePicture(std::move(path), place.x, place.y, place.scale);
}

// The frame beneath a picture, as its QML finds it: x, y, width and height.
inline ContentRecord frameOf(const PicturePlace& place)
{
    return {{"x", std::to_string(place.x)},
            {"y", std::to_string(place.y)},
            {"width", std::to_string(drawnLength(place.framedWidth, place.scale))},
            {"height", std::to_string(drawnLength(place.framedHeight, place.scale))}};
}

// The content's "pictures": the frames, in the order their pictures are placed.
inline ContentProperty picturesProperty(std::span<const PicturePlace> places)
{
    std::vector<ContentRecord> frames;
    for (const PicturePlace& place : places)
        frames.push_back(frameOf(place));
    return {"pictures", std::move(frames)};
}

} // namespace roadkiosk
