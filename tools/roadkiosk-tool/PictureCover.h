#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/PictureCheck.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <map>
#include <string>
#include <vector>

namespace roadkiosk {

// Where each picture is drawn on its screens: one finding per picture and screen that reaches
// past the stage, lies over or under another picture of the screen, or lies over one of its
// controls. A picture that hides a button or a field is an error, the rest are warnings. Of two
// pictures that overlap, the one that reaches over where the other begins is named, never the
// other. Each finding says the largest size that lies over nothing there. Pictures that do not
// decode are not looked at; screens without a layout are looked at for their pictures only.
std::vector<CheckFinding> checkPicturePlaces(const std::vector<ScreenPicture>& pictures,
                                             const std::map<std::string, PictureVerdict>& verdicts,
                                             const ScreenLayouts& layouts);

} // namespace roadkiosk
