#include "tools/roadkiosk-tool/ScreenReading.h"

#include "nav/ScreenNavigator.h"
#include "nav/NullStage.h"

namespace roadkiosk {

std::string screenName(const Position& position, std::size_t index)
{
    if (!position.label.empty())
        return position.label;
    return position.scene + " position " + std::to_string(index + 1);
}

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
            reading.pictures.push_back({name, slot});
    }
    return reading;
}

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
