#pragma once

#include "stage/RegularFileReading.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace roadkiosk {

struct ContentFile {
    std::optional<std::string> bytes;
    std::string trouble;   // when there are no bytes: "is missing", ...
    bool tooLarge = false; // beyond the limit of what the kiosk reads
};

// Reads a file of the content folder as the kiosk does, at most `limit` bytes, or says why the
// kiosk will not see it.
ContentFile readContentFile(const std::filesystem::path& folder, const std::string& relative,
                            std::size_t limit = readLimit);

} // namespace roadkiosk
