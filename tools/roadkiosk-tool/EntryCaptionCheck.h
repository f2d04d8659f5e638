#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <vector>

namespace roadkiosk {

// The entries of the list screens against the record that the screen each opens will show: the
// entry's text must hold that record's name and number as the data sheet shows them. An entry
// that opens nothing, or a screen that binds no name, is not looked at.
std::vector<CheckFinding> checkEntryCaptions(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                                             const ScreenReading& reading, const ScreenLayouts& layouts);

} // namespace roadkiosk
