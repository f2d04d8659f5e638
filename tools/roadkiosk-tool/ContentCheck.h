#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckPrinting.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <ostream>

namespace roadkiosk {

// Reads a content folder as the kiosk does, through the catalogue's own setups and the record
// rule, and says what will go wrong on which screen. With the screens' layouts, it also says
// which pictures lie over other pictures or controls.
CheckReport checkContent(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                         const ScreenLayouts& layouts = {});

// The check verb on the kiosk's own timeline; gives the exit status.
int runContentCheck(const std::filesystem::path& folder, bool json, std::ostream& out,
                    const ScreenLayouts& layouts = {});

} // namespace roadkiosk
