#include "tools/roadkiosk-tool/ContentRelease.h"

#include "tools/roadkiosk-tool/Descriptor.h"

#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/ContentFolderWalk.h"
#include "tools/roadkiosk-tool/ContentReleaseStream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

extern char** environ;

namespace roadkiosk {

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onInterruption(int) { stopRequested = 1; }

constexpr const char* releaseNotes = ".release";  // when, by whom, from what, the check summary
constexpr const char* releaseCheck = ".check.txt"; // the check's findings at publish time
constexpr const char* incomingPrefix = ".incoming-";
constexpr const char* deletingPrefix = ".deleting-";
constexpr const char* historyFile = "history";
constexpr const char* lockFile = ".lock";
constexpr std::size_t historyCompactedAt = 1000; // lines; then it is written again as what it means

std::string systemError(int number = errno) { return std::strerror(number); }

// Signals that would cut a switch in two wait until it is done.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// What a publish is doing, said on standard error and, when asked, held there, so that a test
// outside can act at that moment: ROADKIOSK_PUBLISH_PHASES=1 says each phase,
// ROADKIOSK_PUBLISH_PAUSE=PHASE stops the process (SIGSTOP) once that phase is reached. sudo's
// cleared environment keeps both from a member.
void phase(const char* name)
{
    const char* pause = std::getenv("ROADKIOSK_PUBLISH_PAUSE");
    const bool pausing = pause && std::strcmp(pause, name) == 0;
    if (std::getenv("ROADKIOSK_PUBLISH_PHASES") || pausing)
        std::fprintf(stderr, "roadkiosk-tool publish: phase %s\n", name);
    if (pausing)
        ::raise(SIGSTOP);
}

std::string utcNow(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

std::string userName()
{
    if (const passwd* user = ::getpwuid(::getuid()))
        return user->pw_name;
    return "uid " + std::to_string(::getuid());
}

// A note is one line, and holds nothing that would steer the terminal status prints it on.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

std::string megabytes(std::uint64_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Release names: a UTC time and a counter of six digits, "2026-12-25T135500Z-000042", which
// never grow; the counter gives their order whatever the clock says. Releases of roadkiosk 0.1.0
// were named by the time alone, with "-02" and so on added ("2026-12-25T135500Z-02-02"); they
// come before every new one.
bool digits(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size())
        return false;
    return std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool timeShaped(const std::string& name)
{
    return name.size() >= 18 && digits(name, 0, 4) && name[4] == '-' && digits(name, 5, 2) && name[7] == '-' &&
           digits(name, 8, 2) && name[10] == 'T' && digits(name, 11, 6) && name[17] == 'Z';
}

// The counter of a new-form name, 0 for an old one, none for a name no release has.
std::optional<unsigned> releaseCounter(const std::string& name)
{
    if (!timeShaped(name) || name.size() > 200)
        return std::nullopt;
    if (name.size() == 25 && name[18] == '-' && digits(name, 19, 6))
        return static_cast<unsigned>(std::stoul(name.substr(19)));
    for (std::size_t at = 18; at < name.size(); at += 3)
        if (name[at] != '-' || !digits(name, at + 1, 2) || at + 3 > name.size())
            return std::nullopt;
    return 0u;
}

bool releaseShaped(const std::string& name) { return releaseCounter(name).has_value(); }

bool publishedBefore(const std::string& a, const std::string& b)
{
    const unsigned ca = *releaseCounter(a), cb = *releaseCounter(b);
    return ca != cb ? ca < cb : a < b;
}

std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int copy = ::dup(folder);
    if (copy < 0)
        return names;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return names;
    }
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Removing old releases may stop at Ctrl-C (the next publish finishes it); removing one's own
// staged copy always finishes, since the publish says that nothing of it is left.
enum class OnInterruption { Stop, Finish };

// Removes a folder and all it holds, through descriptors: a link inside is removed, never followed.
bool removeTree(int parent, const std::string& name, OnInterruption onInterruption = OnInterruption::Finish,
                int depth = 0)
{
    if (depth > 64)
        return false;
    {
        const Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder.valid())
            return ::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
        for (const std::string& entry : namesIn(folder.get())) {
            if (onInterruption == OnInterruption::Stop && interrupted())
                return false;
            struct stat seen {};
            if (::fstatat(folder.get(), entry.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(seen.st_mode)) {
                if (!removeTree(folder.get(), entry, onInterruption, depth + 1))
                    return false;
            } else if (::unlinkat(folder.get(), entry.c_str(), 0) != 0 && errno != ENOENT)
                return false;
        }
    }
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

std::uint64_t treeBytes(int parent, const std::string& name, int depth = 0)
{
    const Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid() || depth > 64)
        return 0;
    std::uint64_t bytes = 0;
    for (const std::string& entry : namesIn(folder.get())) {
        struct stat seen {};
        if (::fstatat(folder.get(), entry.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        bytes += S_ISDIR(seen.st_mode) ? treeBytes(folder.get(), entry, depth + 1)
                                       : static_cast<std::uint64_t>(seen.st_blocks) * 512;
    }
    return bytes;
}

std::string describeKind(const struct stat& seen)
{
    if (S_ISLNK(seen.st_mode))
        return "a link";
    if (S_ISDIR(seen.st_mode))
        return "a folder";
    if (S_ISREG(seen.st_mode))
        return "a file";
    return "neither file nor folder";
}

std::string ownerName(uid_t uid)
{
    if (const passwd* user = ::getpwuid(uid))
        return user->pw_name;
    return "uid " + std::to_string(uid);
}

// The store, opened once and then used only through its descriptors.
struct Store {
    fs::path path;
    Descriptor root;
    Descriptor releases; // not valid when no release was ever made
    uid_t owner = 0;
    std::optional<std::string> current;
    std::vector<std::string> names;    // the releases, in publishing order
    std::vector<std::string> leftover; // hidden folders a cut-short publish or prune left
};

std::optional<uid_t> storeUid()
{
    if (const passwd* user = ::getpwnam(storeUserName))
        return user->pw_uid;
    return std::nullopt;
}

// What the tools make: owned by the store's owner, writable by it alone, and of the kind named.
std::string notAsMade(const Store& store, const std::string& name, const struct stat& seen, bool wantFolder)
{
    const std::string what = name + " in " + store.path.string();
    if (wantFolder ? !S_ISDIR(seen.st_mode) : !S_ISREG(seen.st_mode))
        return what + " is " + describeKind(seen) + ", not the " + (wantFolder ? "folder" : "file") +
               " the tools made";
    if (seen.st_uid != store.owner)
        return what + " belongs to " + ownerName(seen.st_uid) + ", not to " + ownerName(store.owner);
    if ((seen.st_mode & 022) != 0)
        return what + " is writable by others than " + ownerName(store.owner);
    if (!wantFolder && seen.st_nlink != 1)
        return what + " has other names (a hard link)";
    return {};
}

std::string linkText(int folder, const char* name)
{
    char target[PATH_MAX + 1];
    const ssize_t length = ::readlinkat(folder, name, target, PATH_MAX);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// Opens the store and refuses one whose parts are not what the tools made, before anything in it
// changes. `writing`: the caller must own it; `create`: a trial store may be made.
std::variant<Store, std::string> openStore(const StoreAddress& address, bool writing, bool create)
{
    Store store;
    store.path = address.root;
    const std::string refused = "; nothing was changed";
    struct stat seen {};
    if (::lstat(address.root.c_str(), &seen) != 0) {
        if (errno != ENOENT)
            return "cannot read " + address.root.string() + ": " + systemError();
        if (!create)
            return address.root.string() + " does not exist: is the roadkiosk package installed? (--content-root DIR "
                                           "names another)";
        std::error_code error;
        fs::create_directories(address.root.parent_path(), error);
        if (::mkdir(address.root.c_str(), 0755) != 0 && errno != EEXIST)
            return "cannot make " + address.root.string() + ": " + systemError();
    }
    store.root = Descriptor(::open(address.root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!store.root.valid())
        return address.root.string() + (errno == ELOOP || errno == ENOTDIR ? " is not a folder (a link?)" : ": " + systemError()) +
               ", not the store the tools made" + refused;
    ::fstat(store.root.get(), &seen);
    if (address.trial)
        store.owner = writing ? ::geteuid() : seen.st_uid;
    else if (const auto uid = storeUid())
        store.owner = *uid;
    else
        return std::string("there is no user ") + storeUserName + ": is the roadkiosk package installed?";
    if (seen.st_uid != store.owner)
        return address.root.string() + " belongs to " + ownerName(seen.st_uid) + ", not to " + ownerName(store.owner) +
               (address.trial ? std::string() : std::string(" (a store of roadkiosk 0.1.0 not yet moved? sudo dpkg --configure -a)")) +
               refused;
    if ((seen.st_mode & 022) != 0)
        return address.root.string() + " is writable by others than " + ownerName(store.owner) + refused;

    if (::fstatat(store.root.get(), "releases", &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        if (const std::string trouble = notAsMade(store, "releases", seen, true); !trouble.empty())
            return trouble + refused;
        store.releases = Descriptor(::openat(store.root.get(), "releases", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!store.releases.valid())
            return "cannot read the releases in " + address.root.string() + ": " + systemError();
    } else if (writing) {
        if (::mkdirat(store.root.get(), "releases", 0755) != 0 || ::fchmodat(store.root.get(), "releases", 0755, 0) != 0)
            return "cannot make the releases folder in " + address.root.string() + ": " + systemError();
        store.releases = Descriptor(::openat(store.root.get(), "releases", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        ::fsync(store.root.get());
    }
    if (store.releases.valid())
        for (const std::string& name : namesIn(store.releases.get())) {
            const bool hidden = startsWith(name, incomingPrefix) || startsWith(name, deletingPrefix);
            if (!hidden && !releaseShaped(name))
                continue; // not the tools' (lost+found, say): never listed, never removed
            if (::fstatat(store.releases.get(), name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (const std::string trouble = notAsMade(store, "releases/" + name, seen, true); !trouble.empty())
                return trouble + refused;
            (hidden ? store.leftover : store.names).push_back(name);
        }
    std::sort(store.names.begin(), store.names.end(), publishedBefore);

    for (const char* file : {lockFile, historyFile})
        if (::fstatat(store.root.get(), file, &seen, AT_SYMLINK_NOFOLLOW) == 0)
            if (const std::string trouble = notAsMade(store, file, seen, false); !trouble.empty())
                return trouble + refused;
    if (::fstatat(store.root.get(), "current.next", &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!S_ISLNK(seen.st_mode) || seen.st_uid != store.owner))
        return "current.next in " + address.root.string() + " is not what the tools made" + refused;
    if (::fstatat(store.root.get(), "current", &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        const std::string target = linkText(store.root.get(), "current");
        const std::string name = startsWith(target, "releases/") ? target.substr(9) : std::string();
        if (!S_ISLNK(seen.st_mode) || seen.st_uid != store.owner ||
            std::find(store.names.begin(), store.names.end(), name) == store.names.end())
            return "current in " + address.root.string() + " is not what the tools made (a link to a release): it is " +
                   (S_ISLNK(seen.st_mode) ? "a link to " + target : describeKind(seen)) +
                   (S_ISLNK(seen.st_mode) && seen.st_uid != store.owner ? " made by " + ownerName(seen.st_uid) : "") +
                   refused;
        store.current = name;
    }
    return store;
}

// Held for the whole of a publish or rollback; a second one waits and says why.
class StoreLock {
public:
    StoreLock(const Store& store, std::ostream& errors)
    {
        fd_ = Descriptor(openBeneath(store.root.get(), lockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        struct stat seen {};
        if (!fd_.valid() || ::fstat(fd_.get(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != store.owner) {
            trouble_ = "cannot open the lock " + (store.path / lockFile).string() + ": " + systemError();
            return;
        }
        if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)
            return;
        errors << "roadkiosk-tool: another publish or rollback is running in " << store.path.string()
               << "; waiting for it to finish\n";
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno != EINTR || interrupted()) {
                trouble_ = interrupted() ? std::string("interrupted while waiting") : "cannot lock: " + systemError();
                return;
            }
        }
    }
    const std::string& trouble() const { return trouble_; }

private:
    Descriptor fd_;
    std::string trouble_;
};

std::string readSmallFile(int folder, const std::string& name, std::size_t largest = 1 << 20)
{
    const Descriptor file(openBeneath(folder, name, O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return {};
    std::string text(largest, '\0');
    std::size_t got = 0;
    while (got < largest) {
        const ssize_t part = ::read(file.get(), text.data() + got, largest - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    text.resize(got);
    return text;
}

bool wholeRelease(const Store& store, const std::string& name)
{
    struct stat seen {};
    const Descriptor folder(openBeneath(store.releases.get(), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fstatat(folder.get(), releaseNotes, &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(seen.st_mode);
}

// The releases rollback goes back through, the live one last: the history replayed (a publish
// puts one on top, a rollback takes the top off), agreeing with current whatever was cut short,
// keeping only whole releases. A store without history (made by 0.1.0) goes by publishing order.
std::vector<std::string> historyStack(const Store& store)
{
    std::vector<std::string> stack;
    struct stat seen {};
    if (::fstatat(store.root.get(), historyFile, &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        std::istringstream lines(readSmallFile(store.root.get(), historyFile, 4 << 20));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t space = line.find(' ');
            const std::string said = space == std::string::npos ? std::string() : line.substr(space + 1);
            std::string name;
            bool published = false;
            if (startsWith(said, "published "))
                name = said.substr(10), published = true;
            else if (startsWith(said, "rolled back to "))
                name = said.substr(15);
            if (!releaseShaped(name))
                continue;
            const auto at = std::find(stack.begin(), stack.end(), name);
            if (published || at == stack.end()) {
                if (at != stack.end())
                    stack.erase(at);
                stack.push_back(name);
            } else
                stack.erase(at + 1, stack.end());
        }
    } else
        for (const std::string& name : store.names) {
            stack.push_back(name);
            if (store.current && name == *store.current)
                break;
        }
    if (store.current) {
        const auto at = std::find(stack.begin(), stack.end(), *store.current);
        if (at == stack.end())
            stack.push_back(*store.current);
        else
            stack.erase(at + 1, stack.end());
    }
    std::vector<std::string> whole;
    for (const std::string& name : stack)
        if (std::find(store.names.begin(), store.names.end(), name) != store.names.end() && wholeRelease(store, name))
            whole.push_back(name);
    return whole;
}

// One line per switch, on disk before the switch is reported; a long journal is written again as
// the stack it amounts to.
void journal(const Store& store, const std::string& said, std::ostream& errors)
{
    std::string line = utcNow("%Y-%m-%dT%H:%M:%SZ") + " " + said + "\n";
    struct stat seen {};
    if (::fstatat(store.root.get(), historyFile, &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        // A store without history (made by 0.1.0) begins it with what publishing order gave it.
        std::string before;
        for (const std::string& name : historyStack(store))
            before += utcNow("%Y-%m-%dT%H:%M:%SZ") + " published " + name + "\n";
        line = before + line;
    }
    {
        const Descriptor file(openBeneath(store.root.get(), historyFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
        if (!file.valid() || !writeAll(file.get(), line) || ::fsync(file.get()) != 0) {
            errors << "roadkiosk-tool: cannot write the history of " << store.path.string() << ": " << systemError()
                   << "\n";
            return;
        }
    }
    const std::string text = readSmallFile(store.root.get(), historyFile, 4 << 20);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < historyCompactedAt)
        return;
    std::string compact;
    for (const std::string& name : historyStack(store))
        compact += utcNow("%Y-%m-%dT%H:%M:%SZ") + " published " + name + "\n";
    ::unlinkat(store.root.get(), "history.next", 0);
    const Descriptor next(openBeneath(store.root.get(), "history.next", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (next.valid() && writeAll(next.get(), compact) && ::fsync(next.get()) == 0 &&
        ::renameat(store.root.get(), "history.next", store.root.get(), historyFile) == 0)
        ::fsync(store.root.get());
}

// Points current at a release with one rename, so a reader goes from one whole release to another.
std::string switchCurrent(const Store& store, const std::string& release)
{
    const SignalsHeld held;
    ::unlinkat(store.root.get(), "current.next", 0);
    const std::string target = "releases/" + release;
    if (::symlinkat(target.c_str(), store.root.get(), "current.next") != 0)
        return "cannot make the link current.next: " + systemError();
    if (::renameat(store.root.get(), "current.next", store.root.get(), "current") != 0) {
        const std::string trouble = "cannot switch current: " + systemError();
        ::unlinkat(store.root.get(), "current.next", 0);
        return trouble;
    }
    ::fsync(store.root.get());
    return {};
}

// A release leaves the set under a hidden name first, so that one cut short while it is removed
// is never listed nor made live; the next publish or rollback finishes it.
bool removeRelease(const Store& store, const std::string& name)
{
    const std::string hidden = deletingPrefix + name;
    if (::renameat(store.releases.get(), name.c_str(), store.releases.get(), hidden.c_str()) != 0)
        return false;
    ::fsync(store.releases.get());
    phase("pruning");
    return removeTree(store.releases.get(), hidden, OnInterruption::Stop);
}

void removeLeftovers(const Store& store)
{
    for (const std::string& name : store.leftover)
        removeTree(store.releases.get(), name);
    ::unlinkat(store.root.get(), "current.next", 0);
}

// Keeps the live release and the ones rollback goes to, then the newest others, releasesKept in all.
void prune(const Store& store, std::ostream& errors)
{
    const std::vector<std::string> stack = historyStack(store);
    std::vector<std::string> keep;
    for (auto at = stack.rbegin(); at != stack.rend() && keep.size() < releasesKept; ++at)
        keep.push_back(*at);
    for (auto at = store.names.rbegin(); at != store.names.rend() && keep.size() < releasesKept; ++at)
        if (std::find(keep.begin(), keep.end(), *at) == keep.end())
            keep.push_back(*at);
    if (store.current && std::find(keep.begin(), keep.end(), *store.current) == keep.end())
        keep.push_back(*store.current);
    for (const std::string& name : store.names)
        if (std::find(keep.begin(), keep.end(), name) == keep.end() && !removeRelease(store, name))
            errors << "roadkiosk-tool publish: could not remove the old release " << name << ": " << systemError()
                   << "\n";
}

std::string newReleaseName(const Store& store, const std::vector<std::string>& history)
{
    unsigned counter = 0;
    auto count = [&](const std::string& name) {
        if (const auto n = releaseCounter(name))
            counter = std::max(counter, *n);
    };
    for (const std::string& name : store.names)
        count(name);
    for (const std::string& name : store.leftover)
        count(name.substr(name.find('-', 1) + 1));
    for (const std::string& name : history)
        count(name);
    char text[32];
    std::snprintf(text, sizeof text, "-%06u", (counter + 1) % 1000000);
    return utcNow("%Y-%m-%dT%H%M%SZ") + text;
}

std::string noteOf(const std::string& notes, const std::string& key)
{
    std::istringstream lines(notes);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ": ", 0) == 0)
            return line.substr(key.size() + 2);
    return {};
}

std::string spaceHint(const Store& store, std::uint64_t needed, std::uint64_t free)
{
    std::string hint = "not enough disk space in " + store.path.string() + ": this release needs about " +
                       megabytes(needed) + ", " + megabytes(free) + " are free";
    std::string old;
    for (const std::string& name : store.names)
        if (!store.current || name != *store.current)
            old += (old.empty() ? "" : ", ") + name + " (" + megabytes(treeBytes(store.releases.get(), name)) + ")";
    if (old.empty())
        return hint + "; no old release is kept to make room. Free space on that disk";
    return hint + ". Old releases that can go: " + old + "; an administrator removes one with sudo rm -r " +
           (store.path / "releases").string() + "/NAME, or frees space elsewhere on that disk";
}

int runAndWait(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 2;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 1;
}

std::string thisProgram()
{
    char path[PATH_MAX + 1];
    const ssize_t length = ::readlink("/proc/self/exe", path, PATH_MAX);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::optional<gid_t> publishersGid()
{
    if (const group* found = ::getgrnam(publishersGroupName))
        return found->gr_gid;
    return std::nullopt;
}

bool inPublishersNow()
{
    const auto gid = publishersGid();
    if (!gid)
        return false;
    if (::getegid() == *gid)
        return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)) + 1);
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), *gid) != groups.begin() + std::max(count, 0);
}

enum class Caller { Trial, Root, StoreUser, Member };

// Runs this program's store side (argv after the program), as the store's user, with `in` as its
// standard input: through sudo for a member, dropped to for root, as it is for a trial. Gives the
// child, or -1 with the trouble said.
pid_t startStoreSide(Caller caller, const std::vector<std::string>& verb, int in, std::ostream& errors)
{
    const std::string program = thisProgram();
    std::vector<std::string> arguments;
    if (caller == Caller::Member)
        arguments = {"sudo", "-n", "-u", storeUserName};
    arguments.push_back(program);
    arguments.insert(arguments.end(), verb.begin(), verb.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        errors << "roadkiosk-tool: cannot start the store's side: " << systemError() << "\n";
        return -1;
    }
    if (child == 0) {
        if (in >= 0 && in != 0) {
            ::dup2(in, 0);
            ::close(in);
        }
        if (caller == Caller::Root) {
            if (const std::string trouble = becomeStoreUser(); !trouble.empty()) {
                std::fprintf(stderr, "roadkiosk-tool: %s\n", trouble.c_str());
                ::_exit(2);
            }
        }
        if (caller == Caller::Member) {
            ::execvp("sudo", argv.data());
            std::fprintf(stderr, "roadkiosk-tool: cannot run sudo (%s): the roadkiosk package depends on it; is it "
                                 "installed?\n", systemError().c_str());
        } else {
            ::execv(program.c_str(), argv.data());
            std::fprintf(stderr, "roadkiosk-tool: cannot run %s: %s\n", program.c_str(), systemError().c_str());
        }
        ::_exit(2);
    }
    return child;
}

std::variant<Caller, std::string> callerOf(const StoreAddress& store)
{
    if (store.trial)
        return Caller::Trial;
    if (::geteuid() == 0)
        return Caller::Root;
    if (isStoreUser())
        return Caller::StoreUser;
    if (std::string trouble = publisherTrouble(); !trouble.empty())
        return trouble;
    return Caller::Member;
}

// dpkg's word for a package's state, from db:Status-Abbrev's second letter.
std::string dpkgState(char letter)
{
    switch (letter) {
    case 'U': return "unpacked, not configured";
    case 'F': return "half-configured";
    case 'H': return "half-installed";
    case 'W': return "awaiting its triggers";
    case 't': return "its triggers pending";
    default: return std::string("state ") + letter;
    }
}

// The content package's version and state, as dpkg-query says them.
std::optional<ContentPackageState> queryContentPackage()
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 1);
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (nothing >= 0)
            ::dup2(nothing, 2);
        char* argv[] = {const_cast<char*>("dpkg-query"), const_cast<char*>("-W"),
                        const_cast<char*>("-f=${Version}\t${db:Status-Abbrev}\n"),
                        const_cast<char*>("roadkiosk-content"), nullptr};
        ::execvp("dpkg-query", argv);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() > 4096)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (child < 0 || runAndWait(child) != 0)
        return std::nullopt;
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos || tab + 2 >= text.size())
        return std::nullopt;
    const char state = text[tab + 2];
    if (state == 'n' || state == 'c' || state == ' ')
        return std::nullopt; // not installed, or only its configuration left
    return ContentPackageState{oneLine(text.substr(0, tab)), state};
}

// The content package's version and state when dpkg has not configured it, or empty.
std::string failedContentPackage()
{
    const auto package = queryContentPackage();
    if (!package || !package->failed())
        return {};
    return "roadkiosk-content " + package->version + " is " + dpkgState(package->state);
}

} // namespace

bool interrupted() { return stopRequested != 0; }

void stopOnInterruption()
{
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a blocked read or wait returns and sees the request
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool isStoreUser()
{
    const auto uid = storeUid();
    return uid && ::geteuid() == *uid;
}

std::string publisherTrouble()
{
    if (::geteuid() == 0 || isStoreUser() || inPublishersNow())
        return {};
    const std::string name = userName();
    const group* found = ::getgrnam(publishersGroupName);
    if (!found)
        return std::string("there is no group ") + publishersGroupName + ": is the roadkiosk package installed?";
    bool listed = false;
    for (char** member = found->gr_mem; member && *member; ++member)
        listed = listed || name == *member;
    if (listed)
        return name + " joined the group " + publishersGroupName +
               " after this login began: log out and in again, then run it again";
    return std::string("only members of the group ") + publishersGroupName +
           " publish and roll back the kiosk's content: ask an administrator to add you (sudo adduser " + name + " " +
           publishersGroupName + "), then log out and in again";
}

std::string becomeStoreUser()
{
    const passwd* user = ::getpwnam(storeUserName);
    if (!user)
        return std::string("there is no user ") + storeUserName + ": is the roadkiosk package installed?";
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const std::string home = user->pw_dir ? user->pw_dir : "/";
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
        return std::string("cannot become ") + storeUserName + ": " + systemError();
    if (::setuid(0) == 0)
        return std::string("could become root again after becoming ") + storeUserName;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("USER", storeUserName, 1);
    ::setenv("LOGNAME", storeUserName, 1);
    return {};
}

int publishContent(const PublishRequest& request, std::ostream& out, std::ostream& errors)
{
    const auto caller = callerOf(request.store);
    if (const std::string* trouble = std::get_if<std::string>(&caller)) {
        errors << "roadkiosk-tool publish: " << *trouble << "\n";
        return 2;
    }
    // Read as the caller, so that nobody publishes what they cannot read themselves.
    const ContentListing listing = listContentFolder(request.folder);
    if (!listing.trouble.empty()) {
        errors << "roadkiosk-tool publish: " << listing.trouble << "; nothing was published\n";
        return 2;
    }
    if (!listing.linksOutside.empty()) {
        for (const LinkOutside& link : listing.linksOutside)
            out << "error   " << link.path << ": is a link to " << link.target
                << ", outside the content folder; put the file itself in the folder\n";
        errors << "roadkiosk-tool publish: " << plural(listing.linksOutside.size(), "link") << " in "
               << request.folder.string() << " lead out of it; nothing was published (--force does not change that)\n";
        return 1;
    }
    std::vector<std::string> verb = {"publish", "-"};
    if (request.force)
        verb.push_back("--force");
    if (request.store.trial)
        verb.insert(verb.end(), {"--content-root", request.store.root.string()});
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        errors << "roadkiosk-tool publish: cannot make a pipe: " << systemError() << "\n";
        return 2;
    }
    const int readEnd = ::fcntl(pipeEnds[0], F_DUPFD, 3); // kept open across exec in the child only
    ::close(pipeEnds[0]);
    const pid_t child = startStoreSide(std::get<Caller>(caller), verb, readEnd, errors);
    ::close(readEnd);
    if (child < 0) {
        ::close(pipeEnds[1]);
        return 2;
    }
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    StreamHeader header;
    header.source = request.source.empty() ? listing.bases.front() : request.source;
    header.by = userName();
    header.bytes = listing.bytes;
    header.entries = listing.entries.size();
    // Whatever stops the stream, the store's side says: a fault of this side's reading reaches it
    // as an abort, and a store's side that stopped reading has said why.
    writeContentStream(pipeEnds[1], listing, header);
    ::close(pipeEnds[1]);
    const int status = runAndWait(child);
    sigaction(SIGPIPE, &before, nullptr);
    return status;
}

int receiveContent(const ReceiveRequest& request, int in, std::ostream& out, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool publish: ";
    if (!request.store.trial && !isStoreUser()) {
        errors << said << "only " << storeUserName << " writes in " << request.store.root.string()
               << " (roadkiosk-tool publish DIR gets it to)\n";
        return 2;
    }
    auto opened = openStore(request.store, true, request.store.trial);
    if (const std::string* trouble = std::get_if<std::string>(&opened)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    StreamHeader header;
    if (const std::string trouble = readStreamHeader(in, header); !trouble.empty()) {
        errors << said << trouble << "; nothing was published\n";
        return 2;
    }
    if (const char* caller = std::getenv("SUDO_USER"); caller && !request.store.trial)
        header.by = caller; // sudo says who asked; the stream only claims it
    const StoreLock lock(std::get<Store>(opened), errors);
    if (!lock.trouble().empty()) {
        errors << said << lock.trouble() << "; nothing was published\n";
        return 1;
    }
    // Again under the lock: another publish may have changed it while this one waited.
    opened = openStore(request.store, true, false);
    if (const std::string* trouble = std::get_if<std::string>(&opened)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    const Store& store = std::get<Store>(opened);
    removeLeftovers(store);
    const std::vector<std::string> history = historyStack(store);

    struct statvfs disk {};
    if (::fstatvfs(store.releases.get(), &disk) == 0) {
        const std::uint64_t block = disk.f_frsize ? disk.f_frsize : 4096;
        const std::uint64_t needed = header.bytes + header.entries * block + (1u << 20);
        const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * block;
        if (free < needed) {
            errors << said << spaceHint(store, needed, free) << "; nothing was published, the live release stays\n";
            return 1;
        }
    }

    const std::string name = newReleaseName(store, history);
    const std::string incoming = incomingPrefix + name;
    auto giveUp = [&](const std::string& trouble) {
        removeTree(store.releases.get(), incoming);
        errors << said << trouble << "; nothing was published, the live release stays\n";
        return 1;
    };
    if (::mkdirat(store.releases.get(), incoming.c_str(), 0755) != 0)
        return giveUp("cannot make " + incoming + ": " + systemError());
    const Descriptor staged(::openat(store.releases.get(), incoming.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!staged.valid() || ::fchmod(staged.get(), 0755) != 0)
        return giveUp("cannot open " + incoming + ": " + systemError());
    phase("staging");
    bool halfway = false;
    const StreamOutcome received = receiveContentStream(in, staged.get(), [&](std::uint64_t bytes) {
        if (!halfway && bytes * 2 >= header.bytes) {
            halfway = true;
            phase("halfway");
        }
    });
    if (!received.trouble.empty()) {
        if (received.noSpace) {
            struct statvfs now {};
            ::fstatvfs(store.releases.get(), &now);
            const std::uint64_t block = now.f_frsize ? now.f_frsize : 4096;
            return giveUp(received.trouble + "; " +
                          spaceHint(store, header.bytes + header.entries * block,
                                    static_cast<std::uint64_t>(now.f_bavail) * block + treeBytes(store.releases.get(), incoming)));
        }
        return giveUp(received.trouble);
    }
    phase("copied");

    // The gate, on the staged copy: what it finds is what goes live.
    const fs::path stagedPath = store.path / "releases" / incoming;
    const std::optional<ScreenLayouts> layouts = request.layOut(stagedPath);
    if (!layouts) {
        removeTree(store.releases.get(), incoming);
        return 2;
    }
    const auto gate = passCheckGate(stagedPath, *layouts, request.force,
                                    {"publish", "nothing was published", "publishes it all the same", "publishing", "",
                                     oneLine(header.source)},
                                    out, errors);
    if (const int* refused = std::get_if<int>(&gate)) {
        removeTree(store.releases.get(), incoming);
        return *refused;
    }
    const GatePassage& passage = std::get<GatePassage>(gate);
    const CheckReport& report = passage.report;
    const std::size_t errorCount = report.count(Severity::Error);
    phase("checked");

    std::ostringstream notes;
    notes << "release: " << name << "\n"
          << "published: " << utcNow("%Y-%m-%d %H:%M:%S UTC") << "\n"
          << "by: " << oneLine(header.by) << "\n"
          << "from: " << oneLine(header.source) << "\n"
          << "forced: " << (errorCount > 0 ? "yes" : "no") << "\n"
          << "check: " << report.count(Severity::Error) << " errors, " << report.count(Severity::Warning)
          << " warnings, " << report.count(Severity::Info) << " info\n";
    for (const auto& [file, text] : {std::pair<const char*, std::string>{releaseNotes, notes.str()},
                                     std::pair<const char*, std::string>{releaseCheck, passage.findings}}) {
        const Descriptor written(::openat(staged.get(), file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!written.valid() || !writeAll(written.get(), text) || ::fchmod(written.get(), 0644) != 0 ||
            ::fsync(written.get()) != 0)
            return giveUp(std::string("cannot write ") + file + " of the release: " + systemError());
    }
    if (::fsync(staged.get()) != 0)
        return giveUp("cannot flush the release to disk: " + systemError());
    // A Ctrl-C during the check is heard here, the last moment before anything changes.
    if (interrupted())
        return giveUp("interrupted");
    {
        const SignalsHeld held;
        if (::renameat(store.releases.get(), incoming.c_str(), store.releases.get(), name.c_str()) != 0)
            return giveUp("cannot name the release: " + systemError());
        ::fsync(store.releases.get());
        if (const std::string trouble = switchCurrent(store, name); !trouble.empty()) {
            removeTree(store.releases.get(), name);
            errors << said << trouble << "; nothing was published, the live release stays\n";
            return 1;
        }
        journal(store, "published " + name, errors);
    }
    phase("switched");

    // Pruned as the store now stands.
    const auto now = openStore(request.store, true, false);
    if (const Store* published = std::get_if<Store>(&now))
        prune(*published, errors);
    phase("done");
    out << "published release " << name << " in " << store.path.string() << " ("
        << plural(report.count(Severity::Warning), "warning")
        << (errorCount > 0 ? ", " + std::to_string(errorCount) + " errors forced through" : std::string()) << ")\n";
    return 0;
}

int rollbackContent(const StoreAddress& address, std::ostream& out, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool rollback: ";
    const auto caller = callerOf(address);
    if (const std::string* trouble = std::get_if<std::string>(&caller)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    if (std::get<Caller>(caller) == Caller::Member) {
        const pid_t child = startStoreSide(Caller::Member, {"rollback"}, -1, errors);
        return child < 0 ? 2 : runAndWait(child);
    }
    if (std::get<Caller>(caller) == Caller::Root)
        if (const std::string trouble = becomeStoreUser(); !trouble.empty()) {
            errors << said << trouble << "\n";
            return 2;
        }
    auto opened = openStore(address, true, false);
    if (const std::string* trouble = std::get_if<std::string>(&opened)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    if (!std::get<Store>(opened).releases.valid()) {
        errors << said << "no releases in " << address.root.string() << "\n";
        return 2;
    }
    const StoreLock lock(std::get<Store>(opened), errors);
    if (!lock.trouble().empty()) {
        errors << said << lock.trouble() << "\n";
        return 1;
    }
    opened = openStore(address, true, false);
    if (const std::string* trouble = std::get_if<std::string>(&opened)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    const Store& store = std::get<Store>(opened);
    removeLeftovers(store);
    if (!store.current) {
        errors << said << "no release is current in " << address.root.string() << "\n";
        return 1;
    }
    const std::vector<std::string> stack = historyStack(store);
    if (stack.size() < 2) {
        errors << said << *store.current
               << " is the oldest release kept in the history; there is none before it to go back to\n";
        return 1;
    }
    const std::string previous = stack[stack.size() - 2];
    {
        const SignalsHeld held;
        if (std::string trouble = switchCurrent(store, previous); !trouble.empty()) {
            errors << said << trouble << "\n";
            return 1;
        }
        journal(store, "rolled back to " + previous, errors);
    }
    out << "current release: " << previous << " (was " << *store.current << ")\n";
    return 0;
}

int contentStatus(const StoreAddress& address, std::ostream& out, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool status: ";
    if (!address.trial && ::geteuid() == 0)
        if (const std::string trouble = becomeStoreUser(); !trouble.empty()) {
            errors << said << trouble << "\n";
            return 2;
        }
    const auto opened = openStore(address, false, false);
    if (const std::string* trouble = std::get_if<std::string>(&opened)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    const Store& store = std::get<Store>(opened);
    const std::string failed = address.trial ? std::string() : failedContentPackage();
    if (!store.current) {
        errors << said << "no release is published in " << address.root.string() << "\n";
        if (!failed.empty())
            out << "content package: " << failed << ": its content did not go live\n";
        return 1;
    }
    const Descriptor release(openBeneath(store.releases.get(), *store.current, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string notes = readSmallFile(release.get(), releaseNotes);
    out << "current release: " << *store.current << "\n"
        << "published: " << noteOf(notes, "published") << " by " << noteOf(notes, "by") << " from "
        << noteOf(notes, "from") << "\n"
        << "check: " << noteOf(notes, "check") << (noteOf(notes, "forced") == "yes" ? " (published with --force)" : "")
        << "\n";
    std::istringstream findings(readSmallFile(release.get(), releaseCheck, 16 << 20));
    for (std::string line; std::getline(findings, line);)
        if (line.rfind("error", 0) == 0 || line.rfind("warning", 0) == 0)
            out << "  " << oneLine(line) << "\n";
    out << "releases:";
    for (const std::string& name : store.names)
        out << " " << name << (name == *store.current ? " (current)" : "");
    out << "\n";
    const std::vector<std::string> stack = historyStack(store);
    out << "rollback goes to: " << (stack.size() >= 2 ? stack[stack.size() - 2] : std::string("none (no earlier release kept)"))
        << "\n";
    if (!failed.empty())
        out << "content package: " << failed << ": it failed to publish, and the current release above stayed live "
               "(sudo dpkg --configure -a tries it again)\n";
    return 0;
}

std::string ContentPackageState::stateName() const { return state == 'i' ? "configured" : dpkgState(state); }

bool ContentPackageState::failed() const { return state != 'i'; }

std::optional<ContentPackageState> contentPackageState() { return queryContentPackage(); }

std::optional<LiveRelease> liveRelease(const StoreAddress& address, std::string& trouble)
{
    const auto opened = openStore(address, false, false);
    if (const std::string* cannot = std::get_if<std::string>(&opened)) {
        trouble = *cannot;
        return std::nullopt;
    }
    const Store& store = std::get<Store>(opened);
    if (!store.current) {
        trouble = "no release is published in " + address.root.string();
        return std::nullopt;
    }
    const Descriptor folder(openBeneath(store.releases.get(), *store.current, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string notes = readSmallFile(folder.get(), releaseNotes, 64 << 10);
    LiveRelease release;
    release.name = *store.current;
    release.published = noteOf(notes, "published");
    release.by = noteOf(notes, "by");
    release.from = noteOf(notes, "from");
    release.forced = noteOf(notes, "forced") == "yes";
    // "2 errors, 1 warnings, 0 info", as the publish writes it.
    std::istringstream counts(noteOf(notes, "check"));
    std::string comma;
    counts >> release.errors >> comma >> release.warnings >> comma >> release.infos;
    release.releasesKept = store.names.size();
    return release;
}

} // namespace roadkiosk
