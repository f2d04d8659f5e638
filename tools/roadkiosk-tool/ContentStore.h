#pragma once

#include "tools/roadkiosk-tool/ContentRelease.h"
#include "tools/roadkiosk-tool/Descriptor.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

// The store's folders and files as the tools make them, its lock, its releases and their names,
// the history, and the link current that makes one release live.
namespace roadkiosk {

inline constexpr const char* releaseNotes = ".release";  // when, by whom, from what, the check summary
inline constexpr const char* releaseCheck = ".check.txt"; // the check's findings at publish time
inline constexpr const char* incomingPrefix = ".incoming-";
inline constexpr const char* deletingPrefix = ".deleting-";
inline constexpr const char* historyFile = "history";
inline constexpr const char* lockFile = ".lock";
inline constexpr std::size_t historyCompactedAt = 1000; // lines; then it is written again as what it means

std::string systemError(int number = errno);
std::string utcNow(const char* format);
std::string oneLine(std::string text);
bool startsWith(const std::string& text, const char* prefix);

std::optional<unsigned> releaseCounter(const std::string& name);
bool releaseShaped(const std::string& name);

// The store, opened once and then used only through its descriptors.
struct Store {
    std::filesystem::path path;
    Descriptor root;
    Descriptor releases; // not valid when no release was ever made
    uid_t owner = 0;
    std::optional<std::string> current;
    std::vector<std::string> names;    // the releases, in publishing order
    std::vector<std::string> leftover; // hidden folders a cut-short publish or prune left
};

std::optional<uid_t> storeUid();
std::variant<Store, std::string> openStore(const StoreAddress& address, bool writing, bool create);

// Held for the whole of a publish or rollback; a second one waits and says why.
class StoreLock {
public:
    StoreLock(const Store& store, std::ostream& errors);
    const std::string& trouble() const { return trouble_; }

private:
    Descriptor fd_;
    std::string trouble_;
};

std::string readSmallFile(int folder, const std::string& name, std::size_t largest = 1 << 20);
std::vector<std::string> historyStack(const Store& store);
void journal(const Store& store, const std::string& said, std::ostream& errors);
std::string switchCurrent(const Store& store, const std::string& release);
void removeLeftovers(const Store& store);
void prune(const Store& store, std::ostream& errors);
std::string newReleaseName(const Store& store, const std::vector<std::string>& history);
std::string noteOf(const std::string& notes, const std::string& key);
// What a release that does not fit needs and what could make room for it.
std::string spaceHint(const Store& store, std::uint64_t needed, std::uint64_t free);

} // namespace roadkiosk
