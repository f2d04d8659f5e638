#pragma once

#include <string>

namespace roadkiosk {

// How a target is reached: Stop rests on it, Play enters it and advances until a setup stops.
enum class NavMode { Stop, Play };

// A navigation target. An empty scene names a label in the scene of the current position.
struct ScreenRef {
    std::string label;
    std::string scene;

    friend bool operator==(const ScreenRef&, const ScreenRef&) = default;
};

} // namespace roadkiosk
