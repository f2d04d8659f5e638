#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/PictureCheck.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <map>
#include <string>
#include <vector>

namespace roadkiosk {

// The pictures of each screen that lie over another picture of the screen or over one of its
// controls: a warning per picture and screen, naming what it hides. Pictures that do not
// decode, and screens without a layout, are not looked at.
std::vector<CheckFinding> checkPictureCover(const std::vector<ScreenPicture>& pictures,
                                            const std::map<std::string, PictureVerdict>& verdicts,
                                            const ScreenLayouts& layouts);

} // namespace roadkiosk
