#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace roadkiosk {

// Decodes one picture as the kiosk does and says whether it shows, and whether it stays on the
// stage in each slot that places it.
std::vector<CheckFinding> checkPicture(const std::filesystem::path& folder, const std::string& path,
                                       const std::vector<const ScreenPicture*>& placedSlots);

} // namespace roadkiosk
