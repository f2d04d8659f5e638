#pragma once

#include "nav/ScreenCatalogue.h"
#include "nav/ScreenNavigator.h"
#include "stage/KioskWindow.h"
#include "stage/QtStage.h"

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <string_view>

namespace roadkiosk {

struct KioskStart {
    QString contentFolder;
    Session session;
    std::string_view websiteAddress;
    std::chrono::seconds idleReturn{0}; // zero: the kiosk stays where the last visitor left it
    std::shared_future<ScreenCatalogue> timeline{}; // built ahead (timelineAhead), or none: built at start
    // Work the first frame need not wait for: called once, just after that frame is shown (or a
    // second after the start, should none be drawn).
    std::function<void()> afterFirstFrame{};
};

// The session's timeline, built on a thread of its own from now on (it is plain data), so that the
// program builds it while the application connects to the display. The address is read there: it
// must outlive the timeline's building.
std::shared_future<ScreenCatalogue> timelineAhead(Session session, std::string_view websiteAddress);

// The program from its application made to the end of its event loop: a screen to show on, the
// scene graph chosen, every screen content made up front, the stage and its navigator, the
// watchdog, the kiosk window, then the introduction. `beforeShow` lets the start-up probe watch
// for the first frame, so that it times this very start; the program passes none.
int runKiosk(const KioskStart& start, const std::function<void(QtStage&, const ScreenNavigator&)>& beforeShow = {});

} // namespace roadkiosk
