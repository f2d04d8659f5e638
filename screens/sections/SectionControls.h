#pragma once

#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"
#include "screens/ControlRow.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// Where a control of one of a section's screens leads.
enum class SectionWay { Info, Photos, Map, Survey, Back, Home, Exit };

// A control of a section's screen: its id is the prefix followed by the section's code.
using SectionControl = ControlRow<SectionWay>;

// Wires each control, in the table's order, to where it leads; `back` is where a Back control leads.
inline void wireSectionControls(ScreenNavigator& navigator, std::span<const SectionControl> controls, SectionCode code,
                                ScreenPictures pictures, const ScreenRef& back = {})
{
    const auto leave = [&](ScreenRef screen) { return leaveFor(pictures, std::move(screen)); };
    for (const SectionControl& control : controls) {
        const std::string id = control.id(code.text());
        switch (control.way) {
        case SectionWay::Info: navigator.wireClick(id, leave(sectionInfoScreen(code))); break;
        case SectionWay::Photos: navigator.wireClick(id, leave(sectionPhotoScreen(code))); break;
        case SectionWay::Map: navigator.wireClick(id, leave(sectionMapScreen(code))); break;
        case SectionWay::Survey: navigator.wireClick(id, leave(sectionSurveyScreen(code))); break;
        case SectionWay::Back: navigator.wireClick(id, leave(back)); break;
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
    appendControlIds(content.properties, controls, code.text());
    return content;
}

} // namespace roadkiosk
