#pragma once

#include "nav/ScreenNavigator.h"
#include "stage/KioskWindow.h"
#include "stage/QtStage.h"

#include <QString>

#include <chrono>
#include <functional>
#include <string_view>

namespace roadkiosk {

struct KioskStart {
    QString contentFolder;
    Session session;
    std::string_view websiteAddress;
    std::chrono::seconds idleReturn{0}; // zero: the kiosk stays where the last visitor left it
};

// The program from its application made to the end of its event loop: a screen to show on, the
// scene graph chosen, every screen content made up front, the stage and its navigator, the
// watchdog, the kiosk window, then the introduction. `beforeShow` lets the start-up probe watch
// for the first frame, so that it times this very start; the program passes none.
int runKiosk(const KioskStart& start, const std::function<void(QtStage&, const ScreenNavigator&)>& beforeShow = {});

} // namespace roadkiosk
