#pragma once

#include "tools/driver/StageDriver.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <QString>

#include <string>

namespace roadkiosk {

struct LaidOutScreens {
    ScreenLayouts layouts;
    // A screen whose content cannot be made: the program is broken, and the checks that need the
    // layouts cannot vouch for the content.
    std::string fault;
};

// Enters every screen of the timeline on the real stage, offscreen, as the atlas does, and
// gives where each screen's named buttons and fields stand. Needs a QGuiApplication.
LaidOutScreens screenLayoutsOnStage(const QString& contentFolder);
LaidOutScreens screenLayoutsOnStage(StageDriver& driver);

} // namespace roadkiosk
