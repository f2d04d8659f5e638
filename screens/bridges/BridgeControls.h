#pragma once

#include "nav/ScreenNavigator.h"
#include "screens/ControlRow.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// Where a footer control of a section bridge page, a bridge's data sheet or its first photo page leads.
enum class BridgeWay { Home, Exit, FirstListPage, SectionPage, Sheet, Photos };

// A control of one of those screens: its id is the prefix followed by the page's number on a
// section bridge page, by the bridge's code on a bridge's own screens.
using BridgeControl = ControlRow<BridgeWay>;

// Wires each control, in the table's order, to where it leads. The section page, the sheet and the
// photos are the bridge's own, named by the key.
inline void wireBridgeControls(ScreenNavigator& navigator, std::span<const BridgeControl> controls, std::string_view key,
                               ScreenPictures pictures)
{
    const BridgeCode bridge(key);
    for (const BridgeControl& control : controls) {
        const std::string id = control.id(key);
        switch (control.way) {
        case BridgeWay::Home: navigator.wireClick(id, homeAct()); break;
        case BridgeWay::Exit: navigator.wireClick(id, Act::exit()); break;
        case BridgeWay::FirstListPage: navigator.wireClick(id, leaveFor(pictures, bridgeListPage("bms1"))); break;
        case BridgeWay::SectionPage:
            navigator.wireClick(id, leaveFor(pictures, sectionBridgePage(idOf("b", bridge.text().substr(0, 3)))));
            break;
        case BridgeWay::Sheet: navigator.wireClick(id, leaveFor(pictures, bridgeInfoScreen(bridge))); break;
        case BridgeWay::Photos: navigator.wireClick(id, leaveFor(pictures, bridgePhotoPage('a', bridge))); break;
        }
    }
}

} // namespace roadkiosk
