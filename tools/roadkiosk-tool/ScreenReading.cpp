#include "tools/roadkiosk-tool/ScreenReading.h"

#include "nav/ScreenNavigator.h"
#include "nav/NullStage.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace roadkiosk {

std::string screenName(const Position& position, std::size_t index)
{
    // The index counts from 0 and the name from 1: without a label, index 4 of scene "Map" becomes
    // "Map position 5".
    if (!position.label.empty())
        return position.label;
    return position.scene + " position " + std::to_string(index + 1);
}

namespace {

// The frame of the content's "pictures" that stands where the slot places its picture.
ScreenPicture withItsFrame(ScreenPicture picture, const ScreenContent& content)
{
    // A frame without the key gives -1, so a missing coordinate is not mistaken for a slot at 0.
    const auto number = [](const ContentRecord& frame, std::string_view key) {
        const auto found = frame.find(key);
        return found == frame.end() ? -1.0 : std::strtod(found->second.c_str(), nullptr);
    };
    for (const ContentProperty& property : content.properties) {
        const auto* frames = std::get_if<std::vector<ContentRecord>>(&property.value);
        if (property.name != "pictures" || !frames)
            continue;
        for (const ContentRecord& frame : *frames)
            if (number(frame, "x") == picture.slot.x && number(frame, "y") == picture.slot.y &&
                picture.slot.scale > 0) {
                // The frame is measured on the stage, the picture before scaling, hence the
                // division: a frame 400 wide around a slot of scale 0.5 gives 800 picture pixels.
                // The scale test above keeps the divisor over zero.
                picture.framedWidth = static_cast<int>(std::lround(number(frame, "width") / picture.slot.scale));
                picture.framedHeight = static_cast<int>(std::lround(number(frame, "height") / picture.slot.scale));
            }
    }
    return picture;
}

} // namespace

ScreenReading discoverScreenReading(const ScreenCatalogue& catalogue)
{
    ScreenReading reading;
    NullStage stage;
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        const Position& position = catalogue.at(index);
        if (!position.setup)
            continue;
        ++reading.screens;
        // A navigator per screen, so each reads back only its own setup's loads and pictures.
        ScreenNavigator navigator(catalogue, stage);
        position.setup(navigator);
        const std::string name = screenName(position, index);
        for (XmlFileLoad& load : navigator.loadsReading())
            reading.loads.push_back({name, std::move(load)});
        for (const PictureSlot& slot : navigator.pictures())
            reading.pictures.push_back(withItsFrame({name, slot}, position.content));
    }
    return reading;
}

// Buttons and fields without a caption get no entry, so a lookup that finds nothing means there is
// no caption to quote. The key needs the screen too, as an id is only looked up within its screen.
FieldCaptions fieldCaptionsOf(const ScreenLayouts& layouts)
{
    FieldCaptions captions;
    for (const auto& [screen, controls] : layouts)
        for (const ControlPlace& control : controls)
            if (!control.button && !control.shown.empty())
                captions[{screen, control.id}] = control.shown;
    return captions;
}

} // namespace roadkiosk
