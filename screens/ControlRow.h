#pragma once

#include "nav/Act.h"
#include "nav/ScreenContent.h"
#include "screens/FieldPattern.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace roadkiosk {

// A row of a family's table of controls: the control's id is the prefix, the screen's key (a
// section's or a bridge's code, a page's number; nothing on a screen of its own) and the suffix,
// and the screen's QML finds the id under the property's name. `Way` is the family's own list of
// where a control leads, which the family's one wiring function turns into an act.
template <class Way>
struct ControlRow {
    std::string_view property;
    std::string_view prefix;
    Way way;
    std::string_view suffix = {};

    std::string id(std::string_view key) const { return idOf(prefix, key, suffix); }
};

// Whether a screen shows pictures of its own, which its navigating controls remove before they leave.
enum class ScreenPictures { None, RemovedOnLeaving };

inline Act leaveFor(ScreenPictures pictures, ScreenRef screen)
{
    return pictures == ScreenPictures::RemovedOnLeaving ? Act::removePicturesThenNavigate(std::move(screen))
                                                        : Act::navigate(std::move(screen));
}

// Hands the controls' ids to the screen's QML, in the table's order.
template <class Controls>
void appendControlIds(std::vector<ContentProperty>& properties, const Controls& controls, std::string_view key)
{
    for (const auto& control : controls)
        properties.push_back({std::string(control.property), control.id(key)});
}

} // namespace roadkiosk
