#pragma once

#include "nav/ScreenContent.h"
#include "nav/ScreenNavigator.h"
#include "screens/ControlRow.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// Where a footer control or page switch of a page in a chain of list pages leads.
enum class ListPageWay { Home, Exit, Next, Previous };

// Each list family names its page's controls its own way: prefix, the page's number, suffix.
using ListPageControl = ControlRow<ListPageWay>;

// A page's place in its chain: the labels of its neighbours in the same scene, empty where the chain ends.
struct ListPageChain {
    int page;
    std::string_view next;
    std::string_view previous;

    // A switch where the chain ends has no control, and an empty id.
    std::string controlId(const ListPageControl& control) const
    {
        const bool atAnEnd = (control.way == ListPageWay::Next && next.empty()) ||
                             (control.way == ListPageWay::Previous && previous.empty());
        return atAnEnd ? std::string() : control.id(std::to_string(page));
    }
};

// Stops, then wires the controls in the table's order; the family wires its entries after them.
inline void wireListPage(ScreenNavigator& navigator, std::span<const ListPageControl> controls,
                         const ListPageChain& chain)
{
    navigator.stopDisplay();
    for (const ListPageControl& control : controls) {
        const std::string id = chain.controlId(control);
        if (id.empty())
            continue;
        switch (control.way) {
        case ListPageWay::Home: navigator.wireClick(id, homeAct()); break;
        case ListPageWay::Exit: navigator.wireClick(id, Act::exit()); break;
        case ListPageWay::Next: navigator.wireClick(id, Act::navigate({std::string(chain.next), {}})); break;
        case ListPageWay::Previous: navigator.wireClick(id, Act::navigate({std::string(chain.previous), {}})); break;
        }
    }
}

// Hands the controls' ids to the page's QML; a switch where the chain ends gets an empty id.
inline void appendControlIds(std::vector<ContentProperty>& properties, std::span<const ListPageControl> controls,
                             const ListPageChain& chain)
{
    for (const ListPageControl& control : controls)
        properties.push_back({std::string(control.property), chain.controlId(control)});
}

} // namespace roadkiosk
