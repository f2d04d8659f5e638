#pragma once

#include "content/XmlFileLoad.h"
#include "content/XmlReading.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace roadkiosk {

// One field of one screen bound to a value of the file.
struct FieldUse {
    std::string screen;
    FieldBinding binding;
};

// A data file read and parsed once, as the kiosk reads it, for every reader that needs it.
struct DataFileRead {
    bool parsed = false;
    std::string trouble; // when not parsed: "is missing", "is not well-formed XML: ...", ...
    XmlPosition at;      // of a parse's failure
    bool exceedsLimit = false;
};

// Reads the file and feeds one parse of it to all the readers; each gets the texts of the elements
// it asked for, and uses what it gathered only when the file parsed.
DataFileRead readDataFile(const std::filesystem::path& folder, const std::string& file,
                          std::span<XmlEvents* const> readers);

struct DataFileCheckOutcome {
    std::vector<CheckFinding> findings; // in line order
    bool parsed = false;
};

// Parses one data file as the kiosk does and says, for every field that reads it, what it will
// show and why. Fields are named with their captions when given. The other checks that hold
// screens to the file read it in the same parse, through `alsoReading`. What it keeps per record
// is bounded: only the records up to the highest record index bound are kept whole.
DataFileCheckOutcome checkDataFile(const std::filesystem::path& folder, const std::string& file,
                                   std::vector<FieldUse> uses, const FieldCaptions* captions = nullptr,
                                   std::span<XmlEvents* const> alsoReading = {});

} // namespace roadkiosk
