#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace roadkiosk {

struct ContentFile {
    std::optional<std::string> bytes;
    std::string trouble; // when there are no bytes: "is missing", ...
};

// Reads a file of the content folder as the kiosk does, or says why the kiosk will not see it.
ContentFile readContentFile(const std::filesystem::path& folder, const std::string& relative);

} // namespace roadkiosk
