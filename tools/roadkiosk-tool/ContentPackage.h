#pragma once

#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace roadkiosk {

struct PackRequest {
    std::filesystem::path folder;    // the content folder to pack
    std::string version;             // the package version, e.g. "2024.3"
    std::filesystem::path outFolder; // where roadkiosk-content_<version>_all.deb is written
    std::string maintainer;          // "Name <address>"; from DEBFULLNAME and DEBEMAIL when empty
    bool force = false;              // build it in spite of errors, and over an existing package
    ScreenLayouts layouts;           // the screens as laid out on the stage, for the checks that need them
};

// Checks the folder as publish does and builds a content package whose installation publishes it
// on the kiosk; errors refuse it (exit status 1) unless forced. Gives the exit status.
int packContent(const PackRequest& request, std::ostream& out, std::ostream& errors);

// A Debian package version: a digit first, then letters, digits and . + ~ - only.
bool isPackageVersion(const std::string& version);

// The maintainer field as dch makes it: the option, else DEBFULLNAME with DEBEMAIL (which may
// itself be "Name <address>"). Gives "Name <address>", or an empty text with `trouble` set.
std::string packageMaintainer(const std::string& given, std::string& trouble);

} // namespace roadkiosk
