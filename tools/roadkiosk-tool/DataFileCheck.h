#pragma once

#include "content/XmlFileLoad.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace roadkiosk {

// One field of one screen bound to a value of the file.
struct FieldUse {
    std::string screen;
    FieldBinding binding;
};

// Parses one data file as the kiosk does and says, for every field that reads it, what it will
// show and why; the findings in line order. Fields are named with their captions when given.
std::vector<CheckFinding> checkDataFile(const std::filesystem::path& folder, const std::string& file,
                                        std::vector<FieldUse> uses, const FieldCaptions* captions = nullptr);

} // namespace roadkiosk
