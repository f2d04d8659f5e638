#pragma once

#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"

#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// The footer and page switches of a page in a chain of list pages. Each list family names them
// its own way; a switch where the chain ends has no control and an empty id.
struct ListPageControls {
    std::string home;
    std::string exit;
    std::string next;
    std::string previous;
};

// Stops, then wires Home, Exit and the switches to the chain's next and previous pages; the
// family wires its entries after them.
inline void wireListPage(ScreenNavigator& navigator, const ListPageControls& controls, std::string_view next,
                         std::string_view previous)
{
    navigator.stopDisplay();
    navigator.wireClick(controls.home, homeAct());
    navigator.wireClick(controls.exit, Act::exit());
    if (!controls.next.empty())
        navigator.wireClick(controls.next, Act::navigate({std::string(next), {}}));
    if (!controls.previous.empty())
        navigator.wireClick(controls.previous, Act::navigate({std::string(previous), {}}));
}

// Hands the controls' ids to the page's QML.
inline void appendControlIds(std::vector<ContentProperty>& properties, const ListPageControls& controls)
{
    properties.push_back({"homeId", controls.home});
    properties.push_back({"exitId", controls.exit});
    properties.push_back({"nextId", controls.next});
    properties.push_back({"previousId", controls.previous});
}

} // namespace roadkiosk
