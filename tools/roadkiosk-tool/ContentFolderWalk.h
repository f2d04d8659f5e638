#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace roadkiosk {

// The four folders the kiosk reads, in the order a release holds them.
inline constexpr const char* contentFolderNames[] = {"FXML", "FOTO", "PETA", "FOTO JBT"};

// One folder or regular file of a content folder, as a release will hold it.
struct ContentEntry {
    std::string path;      // relative to the content folder, '/' between names: "FOTO/001A.JPG"
    std::size_t base = 0;  // where its bytes are: beneath which of the listing's bases,
    std::string source;    // and the place there, free of links
    bool folder = false;
    std::uint64_t size = 0;
};

// A link whose target lies outside the content folder: never copied, whoever copies.
struct LinkOutside {
    std::string path;   // the link, relative to the content folder
    std::string target; // what it points to
    bool dangling = false; // nothing is there (yet)
};

struct ContentListing {
    // Where links may lead: the content folder (first), and the package's published releases,
    // which are public already (the kiosk's own folders are links there); every link resolved.
    std::vector<std::string> bases;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> baseIdentities; // device and inode, as listed
    std::vector<ContentEntry> entries; // each folder before what it holds
    std::vector<LinkOutside> linksOutside;
    std::uint64_t bytes = 0;
    std::string trouble; // why the folder could not be listed, or empty
};

// Lists the content folders of `folder` as the caller may read them. A link inside the folder (or
// into the published releases) is listed as what it points to; a link leading anywhere else is
// listed among linksOutside; pipes, devices and dangling links are left out.
ContentListing listContentFolder(const std::filesystem::path& folder);

// Opens a base of the listing again, for reading what was listed: -1 (errno EXDEV) when the folder
// at that path is no longer the one listed (moved away and a link put in its place, say).
int openListedBase(const ContentListing& listing, std::size_t base);

// Opens `relative` beneath the directory `base` with no link anywhere on the way (openat2's
// RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH, or O_NOFOLLOW at each step where the kernel lacks it).
// Gives the descriptor, or -1 with errno set.
int openBeneath(int base, const std::string& relative, int flags, unsigned mode = 0);

// The names in an open folder, sorted, without "." and "..".
std::vector<std::string> namesIn(int folder);

// The check's findings for links that lead out of the content folder.
std::vector<CheckFinding> checkContentLinks(const std::filesystem::path& folder);

} // namespace roadkiosk
