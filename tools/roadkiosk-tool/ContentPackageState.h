#pragma once

#include <optional>
#include <string>

namespace roadkiosk {

// The content package as dpkg knows it: its version and db:Status-Abbrev's second letter
// ('i' configured, 'F' half-configured ...); none when it is not installed.
struct ContentPackageState {
    std::string version;
    char state = 'i';
    std::string stateName() const;
    bool failed() const;
};
std::optional<ContentPackageState> contentPackageState();

// The content package's version and state when dpkg has not configured it, or empty.
std::string failedContentPackage();

} // namespace roadkiosk
