#pragma once

#include <string_view>

namespace roadkiosk {

// The program around the screens: its display-rate clock, its end, and the browser.
class ProgramClock {
public:
    virtual ~ProgramClock() = default;
    // The display-rate ticks run only while the display plays.
    virtual void setTicking(bool on) = 0;
    virtual void endProgram() = 0;
    virtual void openAddress(std::string_view address) = 0;
};

} // namespace roadkiosk
