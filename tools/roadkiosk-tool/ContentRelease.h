#pragma once

#include "tools/roadkiosk-tool/ContentPackageState.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace roadkiosk {

// Where published content lives: releases/<name>/ holds one whole copy of the content folders,
// current is a link to one of them, history is the journal of what was made live when, .lock is
// held by whoever changes the store. The kiosk's folders are links through current.
inline const std::filesystem::path defaultContentRoot = "/var/lib/roadkiosk/content";

// The store's own user, the only one who writes in it; members of the publishers' group act as
// that user through sudo, for publish and rollback only, and root's tools become it.
inline constexpr const char* storeUserName = "roadkiosk-store";
inline constexpr const char* publishersGroupName = "roadkiosk-content";

// The first roadkiosk whose store a content package can publish into.
inline constexpr const char* storeLayoutSince = "0.2.0";

// How many releases a publish keeps: the live one and the ones rollback goes to, in that order.
inline constexpr std::size_t releasesKept = 3;

// Where the store lies and who it is for: the package's store, or one named by --content-root
// (a trial), which its caller owns and uses without sudo.
struct StoreAddress {
    std::filesystem::path root = defaultContentRoot;
    bool trial = false;
};

// The publisher's side: reads the folder as the caller, refuses links that lead out of it, and
// hands it as a stream to the store's side (this program, as the store's user: through sudo for a
// member, dropped to for root, as it is for a trial). Gives the store side's exit status.
struct PublishRequest {
    std::filesystem::path folder;
    StoreAddress store;
    bool force = false;  // publish in spite of the check's errors, and say so
    std::string source;  // what the release came from, for status; the folder when empty
};
int publishContent(const PublishRequest& request, std::ostream& out, std::ostream& errors);

// The store's side (publish -): takes the stream on `in` into a staged release, flushes it, checks
// the staged copy, and only then switches current to it; prunes what history no longer needs.
// `layOut` gives the screens of a folder as laid out on the stage, or none when they cannot be.
struct ReceiveRequest {
    StoreAddress store;
    bool force = false;
    std::function<std::optional<ScreenLayouts>(const std::filesystem::path&)> layOut;
};
int receiveContent(const ReceiveRequest& request, int in, std::ostream& out, std::ostream& errors);

// Makes live the release that was live before the current one, by the store's history.
int rollbackContent(const StoreAddress& store, std::ostream& out, std::ostream& errors);

// The live release, when, by whom and from what it was published, its check summary and
// warnings, the releases kept, where rollback goes, and a content package that failed.
int contentStatus(const StoreAddress& store, std::ostream& out, std::ostream& errors);

// Whether the caller may change the package's store: root, the store's user, or a member of the
// publishers' group in this login. Gives an empty text, or what to do about it.
std::string publisherTrouble();

// For root: become the store's user for good. Gives an empty text or why not.
std::string becomeStoreUser();
bool isStoreUser();

// Set once SIGINT, SIGTERM or SIGHUP arrives; a copy stops at its next block.
bool interrupted();
void stopOnInterruption();

} // namespace roadkiosk

namespace roadkiosk {

// The live release as its notes describe it, for the kiosk's metrics. Read as whoever calls
// (root, for the metrics), through the store's descriptors, links refused.
struct LiveRelease {
    std::string name;
    std::string published; // "2026-12-25 13:55:00 UTC"
    std::string by;
    std::string from;
    bool forced = false;
    std::size_t errors = 0, warnings = 0, infos = 0;
    std::size_t releasesKept = 0;
};
// None, with the trouble said, when the store cannot be read or no release is live.
std::optional<LiveRelease> liveRelease(const StoreAddress& store, std::string& trouble);

} // namespace roadkiosk
