#pragma once

#include <optional>
#include <string_view>

namespace roadkiosk {

// Position and the two scales of an object that gestures move.
struct ItemTransform {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;

    friend bool operator==(const ItemTransform&, const ItemTransform&) = default;
};

// Zoom and pan on a clip of the shown content.
class GestureInput {
public:
    virtual ~GestureInput() = default;
    // Touches with several fingers arrive as zoom and pan steps from now on, for the whole run.
    virtual void switchToGestureInput() = 0;
    // Gestures on this clip of the shown content, or on objects inside it, are reported.
    virtual void listenForGestures(std::string_view clipId) = 0;
    // Of the clip or an object inside it; none for anything else.
    virtual std::optional<ItemTransform> transformOf(std::string_view objectId) = 0;
    virtual void setTransform(std::string_view objectId, const ItemTransform& transform) = 0;
};

} // namespace roadkiosk
