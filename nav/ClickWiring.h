#pragma once

#include <string_view>

namespace roadkiosk {

// The buttons of the shown content.
class ClickWiring {
public:
    virtual ~ClickWiring() = default;
    // From now on a click on this control of the shown content is reported by controlClicked.
    virtual void connectClick(std::string_view controlId) = 0;
};

} // namespace roadkiosk
