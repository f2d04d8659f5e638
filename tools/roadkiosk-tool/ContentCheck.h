#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckPrinting.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace roadkiosk {

// Reads a content folder as the kiosk does, through the catalogue's own setups and the record
// rule, and says what will go wrong on which screen. With the screens' layouts, it also says
// which pictures lie over other pictures or controls.
CheckReport checkContent(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                         const ScreenLayouts& layouts = {});

// The check verb on the kiosk's own timeline; gives the exit status.
int runContentCheck(const std::filesystem::path& folder, bool json, std::ostream& out,
                    const ScreenLayouts& layouts = {});

// How a verb gated by the check words what it does and does not.
struct GateWording {
    std::string_view verb;        // "publish"
    std::string_view notDone;     // "nothing was published"
    std::string_view forceDoes;   // "publishes it all the same"
    std::string_view doing;       // "publishing"
    std::string_view afterForce;  // what forced content leads to, or empty
    std::string folderName;       // the folder as the maintainer knows it; the folder checked when empty
};

// What the gate let through: the check's report and its findings as printed.
struct GatePassage {
    CheckReport report;
    std::string findings;
};

// The one gate of publish and pack: the folder checked on the kiosk's own timeline, its findings
// shown; a folder that cannot be read refuses (status 2), errors refuse (status 1) unless forced,
// and forcing says so. Gives the passage, or the status when refused.
std::variant<GatePassage, int> passCheckGate(const std::filesystem::path& folder, const ScreenLayouts& layouts,
                                             bool force, const GateWording& wording, std::ostream& out,
                                             std::ostream& errors);

} // namespace roadkiosk
