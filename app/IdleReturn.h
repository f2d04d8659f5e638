#pragma once

#include "nav/ScreenNavigator.h"
#include "screens/ScreenLabels.h"
#include "stage/QtStage.h"

#include <chrono>

namespace roadkiosk {

// The kiosk goes back to its main menu, as a Home button would, once nobody has touched it for
// this long; zero leaves it where the last visitor left it.
inline void returnToTheMenuWhenIdle(QtStage& stage, ScreenNavigator& navigator, std::chrono::milliseconds after)
{
    if (after.count() > 0)
        navigator.returnWhenIdleTo(mainMenuScreen());
    stage.returnWhenIdle(after);
}

} // namespace roadkiosk
