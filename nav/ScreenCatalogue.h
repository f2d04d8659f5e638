#pragma once

#include "nav/ScreenContent.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace roadkiosk {

class ScreenNavigator;

// Runs on every entry of its position: stops the display, then starts loads, places pictures and
// wires buttons in its family's order.
using ScreenSetup = std::function<void(ScreenNavigator&)>;

struct Position {
    std::string scene;
    std::string label; // empty: no label
    ScreenContent content;
    ScreenSetup setup; // empty: no setup
};

// The fixed timeline of positions, counted from 1 by the display and from 0 here.
class ScreenCatalogue {
public:
    void append(Position position);

    std::size_t size() const { return positions_.size(); }
    const Position& at(std::size_t index) const { return positions_.at(index); }
    const std::vector<Position>& positions() const { return positions_; }
    std::optional<std::size_t> find(std::string_view scene, std::string_view label) const;

private:
    std::vector<Position> positions_;
    std::unordered_map<std::string, std::size_t> byKey_;
};

// The name the atlas gives a position's picture, without ".png": its number among the positions
// with a setup (the screens), its scene and its label, spaces as dashes ("010-Scene-4-rs1").
// Empty for a position without a setup, which is no screen of its own.
std::string atlasName(const ScreenCatalogue& catalogue, std::size_t index);

} // namespace roadkiosk
