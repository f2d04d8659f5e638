#pragma once

#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// Where a control of one of a section's screens leads.
enum class SectionWay { Info, Photos, Map, Survey, Back, Home, Exit };

// A control of a section's screen, as the control tables write it: its id is the prefix followed
// by the section's code, and the screen's QML finds the id under the property's name.
struct SectionControl {
    std::string_view property;
    std::string_view prefix;
    SectionWay way;
};

// Whether a screen shows pictures of its own, which it removes before it leaves.
enum class SectionPictures { None, RemovedOnLeaving };

// Wires each control, in the table's order, to where it leads; `back` is where a Back control leads.
inline void wireSectionControls(ScreenNavigator& navigator, std::span<const SectionControl> controls, SectionCode code,
                                SectionPictures pictures, const ScreenRef& back = {})
{
    const auto leaveFor = [&](ScreenRef screen) {
        return pictures == SectionPictures::RemovedOnLeaving ? Act::removePicturesThenNavigate(std::move(screen))
                                                             : Act::navigate(std::move(screen));
    };
    for (const SectionControl& control : controls) {
        const std::string id = idOf(control.prefix, code.text());
        switch (control.way) {
        case SectionWay::Info: navigator.wireClick(id, leaveFor(sectionInfoScreen(code))); break;
        case SectionWay::Photos: navigator.wireClick(id, leaveFor(sectionPhotoScreen(code))); break;
        case SectionWay::Map: navigator.wireClick(id, leaveFor(sectionMapScreen(code))); break;
        case SectionWay::Survey: navigator.wireClick(id, leaveFor(sectionSurveyScreen(code))); break;
        case SectionWay::Back: navigator.wireClick(id, leaveFor(back)); break;
        case SectionWay::Home: navigator.wireClick(id, homeAct()); break;
        case SectionWay::Exit: navigator.wireClick(id, Act::exit()); break;
        }
    }
}

// A section screen's content: its fields, and the ids of its controls for its QML.
inline ScreenContent sectionScreenContent(std::string_view component, ContentProperty fields,
                                          std::span<const SectionControl> controls, SectionCode code)
{
    ScreenContent content{std::string(component), {std::move(fields)}};
    for (const SectionControl& control : controls)
        content.properties.push_back({std::string(control.property), idOf(control.prefix, code.text())});
    return content;
}

} // namespace roadkiosk
