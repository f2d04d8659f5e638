#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <vector>

namespace roadkiosk {

// The road-condition summary's lengths and the overview map's towns against the corridor files
// that the summary's rows name: each corridor's km, and the network's, against the sum of
// `panjang` over the records of its files; each town against the sections' `namaruas`. A file
// that a screen reads and the kiosk cannot read or parse is reported with the data files, and
// gives no warning here.
std::vector<CheckFinding> checkInfoScreens(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                                           const ScreenReading& reading);

} // namespace roadkiosk
