#pragma once

#include "tools/roadkiosk-tool/ScreenReading.h"

#include <QString>

namespace roadkiosk {

// Enters every screen of the timeline on the real stage, offscreen, as the atlas does, and
// gives where each screen's named buttons and fields stand. Needs a QGuiApplication.
ScreenLayouts screenLayoutsOnStage(const QString& contentFolder);

} // namespace roadkiosk
