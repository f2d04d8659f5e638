#pragma once

#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace roadkiosk {

// Where published content lives: releases/<name>/ holds one whole copy of the content folders,
// current is a link to one of them, and the kiosk's folders are links through current.
inline const std::filesystem::path defaultContentRoot = "/var/lib/roadkiosk/content";

// How many releases a publish keeps, the current one among them.
inline constexpr std::size_t releasesKept = 3;

struct PublishRequest {
    std::filesystem::path folder;      // the content folder to publish
    std::filesystem::path contentRoot; // releases/ and current lie here
    bool createRoot = false;           // a root named by the operator may be made; the default one not
    bool force = false;                // publish in spite of errors, and say so
    std::string source;                // what the release came from, for status; the folder when empty
    ScreenLayouts layouts;             // the screens as laid out on the stage, for the checks that need them
};

// Checks the folder, refuses it with the findings when it has errors (exit status 1) unless
// forced, copies it into a new release, flushes it to disk and switches current to it in one
// rename. A copy that fails or is interrupted leaves no release. Gives the exit status.
int publishContent(const PublishRequest& request, std::ostream& out, std::ostream& errors);

// Switches current to the release before it.
int rollbackContent(const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& errors);

// The current release, when and from what it was published, its check summary and warnings,
// and the releases kept.
int contentStatus(const std::filesystem::path& contentRoot, std::ostream& out, std::ostream& errors);

// Copies the content folders (FXML, FOTO, PETA, FOTO JBT) of `from` into `to`, files readable by
// everyone; links are copied as what they point to. With `flush` (a release), folders are
// group-writable and every file and folder is on disk before this returns. Gives an empty text
// or why it failed.
std::string copyContentFolders(const std::filesystem::path& from, const std::filesystem::path& to, bool flush);

// Set once SIGINT, SIGTERM or SIGHUP arrives; a copy stops at its next block.
bool interrupted();
void stopOnInterruption();

} // namespace roadkiosk
