#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace roadkiosk {

// Data files and pictures are never larger than this; anything longer counts as unreadable.
inline constexpr std::size_t readLimit = 64u * 1024u * 1024u;

// Reads a whole regular file, or gives no value. A named pipe, a device, a directory or a file
// longer than the limit is not read, and nothing here can block on one.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit = readLimit);

} // namespace roadkiosk
