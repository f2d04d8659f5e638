#pragma once

#include "nav/ScreenNavigator.h"
#include "screens/ControlRow.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// Where a control of the overview map or of a screen with fixed content leads.
enum class InfoWay { Website, Home, Exit };

// Each of these screens is one of its kind, so the prefix is the control's whole id.
using InfoControl = ControlRow<InfoWay>;

// Wires each control, in the table's order, to where it leads; a website button opens `websiteAddress`.
inline void wireInfoControls(ScreenNavigator& navigator, std::span<const InfoControl> controls,
                             std::string_view websiteAddress = {})
{
    for (const InfoControl& control : controls) {
        const std::string id = control.id({});
        switch (control.way) {
        case InfoWay::Website: navigator.wireClick(id, Act::openWebsite(std::string(websiteAddress))); break;
        case InfoWay::Home: navigator.wireClick(id, homeAct()); break;
        case InfoWay::Exit: navigator.wireClick(id, Act::exit()); break;
        }
    }
}

} // namespace roadkiosk
