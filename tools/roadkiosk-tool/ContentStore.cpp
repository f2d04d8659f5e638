/*
 * Keeps the content store on disk consistent while releases come and go. openStore checks the
 * store's parts and gives a snapshot of them: open descriptors, the release names oldest first,
 * the hidden leftovers and the live release. The other methods work from that snapshot, so what
 * changes on disk afterwards is not seen in its lists. The history file is replayed into a stack
 * that decides where rollback goes and what prune keeps. Changes others may read are prepared
 * under a second name and then renamed into place.
 */
#include "tools/roadkiosk-tool/ContentStore.h"

#include "tools/roadkiosk-tool/ContentCopy.h"
#include "tools/roadkiosk-tool/ContentFolderWalk.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace roadkiosk {

namespace fs = std::filesystem;

std::string systemError(int number) { return std::strerror(number); }

std::string utcNow(const char* format)
{
    // The result has to fit in 63 characters; the formats used here give about 20, as in
    // "2026-12-25T13:55:00Z".
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// A note is one line, and holds nothing that would steer the terminal status prints it on.
std::string oneLine(std::string text)
{
    // The cast matters where char is signed: a byte of a UTF-8 letter would be negative, count as
    // below 0x20 and be replaced. As it is, bytes from 0x80 up stay as they are.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

namespace {

std::string megabytes(std::uint64_t bytes)
{
    // Rounds up, so one byte shows as 1 MB and 1048577 bytes as 2 MB; only 0 gives 0 MB.
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Release names: a UTC time and a counter of six digits, "2026-12-25T135500Z-000042", which
// never grow; the counter gives their order whatever the clock says. Releases of roadkiosk 0.1.0
// were named by the time alone, with "-02" and so on added ("2026-12-25T135500Z-02-02"); they
// come before every new one.
bool digits(const std::string& text, std::size_t from, std::size_t count)
{
    // Checked first, so callers may ask about a place past the end of a short name and simply get
    // false.
    if (from + count > text.size())
        return false;
    return std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool timeShaped(const std::string& name)
{
    // Looks at the shape alone: a month of 99 would pass. The length test comes first because the
    // single characters are then read by index, up to 17.
    return name.size() >= 18 && digits(name, 0, 4) && name[4] == '-' && digits(name, 5, 2) && name[7] == '-' &&
           digits(name, 8, 2) && name[10] == 'T' && digits(name, 11, 6) && name[17] == 'Z';
}

} // namespace

// The counter of a new-form name, 0 for an old one, none for a name no release has.
std::optional<unsigned> releaseCounter(const std::string& name)
{
    if (!timeShaped(name) || name.size() > 200)
        return std::nullopt;
    // The new form is exactly 18 + 7 = 25 characters. Six digits are certain here, so stoul cannot
    // throw: "2026-12-25T135500Z-000042" gives 42.
    if (name.size() == 25 && name[18] == '-' && digits(name, 19, 6))
        return static_cast<unsigned>(std::stoul(name.substr(19)));
    // An old name is the time followed by any number of three-character pieces, a dash and two
    // digits. "2026-12-25T135500Z-02-02" is checked at 18 and 21 and ends at 24; a bare time skips
    // the loop. No old name can be 25 long, since 7 is not a multiple of 3.
    for (std::size_t at = 18; at < name.size(); at += 3)
        if (name[at] != '-' || !digits(name, at + 1, 2) || at + 3 > name.size())
            return std::nullopt;
    return 0u;
}

bool releaseShaped(const std::string& name) { return releaseCounter(name).has_value(); }

bool publishedBefore(const std::string& a, const std::string& b)
{
    // Both names must be releaseShaped, or this reads an empty optional; openStore sorts only
    // names that passed that test. Old names all count 0 and are ordered by their text, so a time
    // comes before the same time with "-02" added.
    const unsigned ca = *releaseCounter(a), cb = *releaseCounter(b);
    return ca != cb ? ca < cb : a < b;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

namespace {

std::string describeKind(const struct stat& seen)
{
    // A link is seen only if the stat was taken without following links, as the callers do.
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
    // An owner without an account, such as a deleted user, is shown by number.
    if (const passwd* user = ::getpwuid(uid))
        return user->pw_name;
    return "uid " + std::to_string(uid);
}

} // namespace

std::optional<uid_t> storeUid()
{
    if (const passwd* user = ::getpwnam(storeUserName))
        return user->pw_uid;
    return std::nullopt;
}

namespace {

// What the tools make: owned by the store's owner, writable by it alone, and of the kind named.
std::string notAsMade(const Store& store, const std::string& name, const struct stat& seen, bool wantFolder)
{
    // `seen` must come from a stat that does not follow links, so that a link in place of a folder
    // or file is refused by its kind. An empty text means that all is as expected.
    const std::string what = name + " in " + store.path.string();
    if (wantFolder ? !S_ISDIR(seen.st_mode) : !S_ISREG(seen.st_mode))
        return what + " is " + describeKind(seen) + ", not the " + (wantFolder ? "folder" : "file") +
               " the tools made";
    if (seen.st_uid != store.owner)
        return what + " belongs to " + ownerName(seen.st_uid) + ", not to " + ownerName(store.owner);
    // 022 is the write bit of the group and of others: mode 0755 passes, 0775 does not.
    if ((seen.st_mode & 022) != 0)
        return what + " is writable by others than " + ownerName(store.owner);
    // A second name would let the file be changed from outside the store. Folders are left out,
    // since subfolders can raise their link count.
    if (!wantFolder && seen.st_nlink != 1)
        return what + " has other names (a hard link)";
    return {};
}

std::string linkText(int folder, const char* name)
{
    char target[PATH_MAX + 1];
    // readlinkat puts no zero at the end, so the string is built from the length it returns.
    // Anything that is not a link gives an empty text.
    const ssize_t length = ::readlinkat(folder, name, target, PATH_MAX);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

} // namespace

// Opens the store and refuses one whose parts are not what the tools made, before anything in it
// changes. `writing`: the caller must own it; `create`: a trial store may be made.
std::variant<Store, std::string> openStore(const StoreAddress& address, bool writing, bool create)
{
    Store store;
    store.path = address.root;
    const std::string refused = "; nothing was changed";
    struct stat seen {};
    // lstat, so that a link at the root is not mistaken for the folder it leads to.
    if (::lstat(address.root.c_str(), &seen) != 0) {
        if (errno != ENOENT)
            return "cannot read " + address.root.string() + ": " + systemError();
        if (!create)
            return address.root.string() + " does not exist: is the roadkiosk package installed? (--content-root DIR "
                                           "names another)";
        std::error_code error;
        fs::create_directories(address.root.parent_path(), error);
        // EEXIST is no failure: another process may have made the folder since the lstat. Whatever
        // stands there now goes through the same checks as a store that was there before.
        if (::mkdir(address.root.c_str(), 0755) != 0 && errno != EEXIST)
            return "cannot make " + address.root.string() + ": " + systemError();
    }
    // From here on the store is reached through this descriptor, so renaming or replacing the path
    // later does not move the work elsewhere. `seen` is filled again from the descriptor, so the
    // checks below are about the folder that was really opened.
    store.root = Descriptor(::open(address.root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!store.root.valid())
        return address.root.string() + (errno == ELOOP || errno == ENOTDIR ? " is not a folder (a link?)" : ": " + systemError()) +
               ", not the store the tools made" + refused;
    ::fstat(store.root.get(), &seen);
    // A trial has no fixed owner: a writer must find itself as the owner, while a reader takes
    // whoever owns the root and holds the parts inside to that same user.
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
        // The second call sets the mode outright, because mkdirat's is narrowed by the umask. When
        // only reading, a missing folder is left missing and the store simply lists no releases.
        if (::mkdirat(store.root.get(), "releases", 0755) != 0 || ::fchmodat(store.root.get(), "releases", 0755, 0) != 0)
            return "cannot make the releases folder in " + address.root.string() + ": " + systemError();
        store.releases = Descriptor(::openat(store.root.get(), "releases", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        ::fsync(store.root.get());
    }
    if (store.releases.valid())
        for (const std::string& name : namesIn(store.releases.get())) {
            // Hidden names are staged or half-removed releases. They are kept apart in `leftover`,
            // so they are not offered as releases, and removeLeftovers can clear them.
            const bool hidden = startsWith(name, incomingPrefix) || startsWith(name, deletingPrefix);
            if (!hidden && !releaseShaped(name))
                continue; // not the tools' (lost+found, say): never listed, never removed
            // The name may have gone since the folder was listed, for instance when another run is
            // pruning.
            if (::fstatat(store.releases.get(), name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            // One release of the wrong kind, owner or mode refuses the whole store, not just that
            // release.
            if (const std::string trouble = notAsMade(store, "releases/" + name, seen, true); !trouble.empty())
                return trouble + refused;
            (hidden ? store.leftover : store.names).push_back(name);
        }
    // Oldest first. prune reads this list from its end to find the newest, and historyStack takes
    // it as the order of publishing when there is no history.
    std::sort(store.names.begin(), store.names.end(), publishedBefore);

    // Either file may be missing: the lock is made by StoreLock and the history by the first
    // journal call.
    for (const char* file : {lockFile, historyFile})
        if (::fstatat(store.root.get(), file, &seen, AT_SYMLINK_NOFOLLOW) == 0)
            if (const std::string trouble = notAsMade(store, file, seen, false); !trouble.empty())
                return trouble + refused;
    // A link left by a switch that was cut short is accepted here; switchCurrent and
    // removeLeftovers unlink it.
    if (::fstatat(store.root.get(), "current.next", &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!S_ISLNK(seen.st_mode) || seen.st_uid != store.owner))
        return "current.next in " + address.root.string() + " is not what the tools made" + refused;
    if (::fstatat(store.root.get(), "current", &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        const std::string target = linkText(store.root.get(), "current");
        // Only the relative form that switchCurrent writes is taken: "releases/" is 9 characters,
        // and the rest must be one of the names found above. An absolute target, or something that
        // is not a link, leaves the name empty and is refused.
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

StoreLock::StoreLock(const Store& store, std::ostream& errors)
{
    // The lock belongs to this open file and lasts as long as fd_ stays open. A caller has to look
    // at trouble_ before changing the store, since the constructor returns in either case.
    fd_ = Descriptor(openBeneath(store.root.get(), lockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    struct stat seen {};
    if (!fd_.valid() || ::fstat(fd_.get(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != store.owner) {
        trouble_ = "cannot open the lock " + (store.path / lockFile).string() + ": " + systemError();
        return;
    }
    // Tried without waiting first, so that the message about another run appears only when there
    // is one to wait for.
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)
        return;
    errors << "roadkiosk-tool: another publish or rollback is running in " << store.path.string()
           << "; waiting for it to finish\n";
    while (::flock(fd_.get(), LOCK_EX) != 0) {
        // A signal ends the wait with EINTR. If it was not one that asks the program to stop, the
        // wait begins again.
        if (errno != EINTR || interrupted()) {
            trouble_ = interrupted() ? std::string("interrupted while waiting") : "cannot lock: " + systemError();
            return;
        }
    }
}

std::string readSmallFile(int folder, const std::string& name, std::size_t largest)
{
    const Descriptor file(openBeneath(folder, name, O_RDONLY | O_CLOEXEC));
    // Gives an empty text and no error, so a history that exists but cannot be opened is replayed
    // as one without lines; historyStack then still adds the live release.
    if (!file.valid())
        return {};
    std::string text(largest, '\0');
    readInto(file.get(), text);
    return text;
}

namespace {

bool wholeRelease(const Store& store, const std::string& name)
{
    // The notes file is what marks a release as whole. It has to be a plain file in the release
    // itself, and nothing else of the content is looked at.
    struct stat seen {};
    const Descriptor folder(openBeneath(store.releases.get(), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fstatat(folder.get(), releaseNotes, &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(seen.st_mode);
}

} // namespace

// The releases rollback goes back through, the live one last: the history replayed (a publish
// puts one on top, a rollback takes the top off), agreeing with current whatever was cut short,
// keeping only whole releases. A store without history (made by 0.1.0) goes by publishing order.
std::vector<std::string> historyStack(const Store& store)
{
    // With A, B and C published and then "rolled back to B", the stack goes from [A, B, C] to [A,
    // B]. Publishing D gives [A, B, D], so the next rollback goes to B and C is not visited again.
    std::vector<std::string> stack;
    struct stat seen {};
    if (::fstatat(store.root.get(), historyFile, &seen, AT_SYMLINK_NOFOLLOW) == 0) {
        std::istringstream lines(readSmallFile(store.root.get(), historyFile, 4 << 20));
        for (std::string line; std::getline(lines, line);) {
            // What stands before the first space is the time, which plays no part: the order of
            // the lines decides.
            const std::size_t space = line.find(' ');
            const std::string said = space == std::string::npos ? std::string() : line.substr(space + 1);
            std::string name;
            bool published = false;
            if (startsWith(said, "published "))
                name = said.substr(10), published = true;
            else if (startsWith(said, "rolled back to "))
                name = said.substr(15);
            // Lines of another kind, and empty ones, leave the name empty or misshapen and are
            // passed over, so a damaged line does not stop the replay.
            if (!releaseShaped(name))
                continue;
            const auto at = std::find(stack.begin(), stack.end(), name);
            // A release published again moves to the top instead of standing there twice. A
            // rollback to a name the stack does not hold puts it on top, since it did become live.
            if (published || at == stack.end()) {
                if (at != stack.end())
                    stack.erase(at);
                stack.push_back(name);
            } else
                stack.erase(at + 1, stack.end());
        }
    } else
        for (const std::string& name : store.names) {
            // Stops at the live release, because newer ones are not what came before it. With no
            // live release all the names go in.
            stack.push_back(name);
            if (store.current && name == *store.current)
                break;
        }
    // The link has the last word over the journal. A switch that was made but not written down has
    // its release added on top, and anything above the live release is dropped.
    if (store.current) {
        const auto at = std::find(stack.begin(), stack.end(), *store.current);
        if (at == stack.end())
            stack.push_back(*store.current);
        else
            stack.erase(at + 1, stack.end());
    }
    // Releases since removed, or without their notes, fall out here while the order of the rest
    // stays.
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
    // `said` has to begin with "published " or "rolled back to ", followed by the release name, or
    // historyStack will pass over the line.
    std::string line = utcNow("%Y-%m-%dT%H:%M:%SZ") + " " + said + "\n";
    struct stat seen {};
    if (::fstatat(store.root.get(), historyFile, &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        // A store without history (made by 0.1.0) begins it with what publishing order gave it.
        std::string before;
        // Has to be worked out before the file is created below: once it exists, historyStack
        // replays it instead of going by publishing order. These lines carry the present time.
        for (const std::string& name : historyStack(store))
            before += utcNow("%Y-%m-%dT%H:%M:%SZ") + " published " + name + "\n";
        line = before + line;
    }
    {
        // The braces close the file before it is read back and perhaps replaced. A failed write is
        // reported on `errors` but not returned, so the caller is not stopped by it.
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
    // Oldest first and each as "published", so replaying the new file builds the same stack: [A,
    // B] becomes one line for A, then one for B.
    for (const std::string& name : historyStack(store))
        compact += utcNow("%Y-%m-%dT%H:%M:%SZ") + " published " + name + "\n";
    ::unlinkat(store.root.get(), "history.next", 0);
    const Descriptor next(openBeneath(store.root.get(), "history.next", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    // Flushed before the rename, so the history name does not come to stand for a file whose lines
    // are not yet on disk. If any step fails the long journal stays, already holding the new line,
    // and a later call tries again.
    if (next.valid() && writeAll(next.get(), compact) && ::fsync(next.get()) == 0 &&
        ::renameat(store.root.get(), "history.next", store.root.get(), historyFile) == 0)
        ::fsync(store.root.get());
}

// Points current at a release with one rename, so a reader goes from one whole release to another.
std::string switchCurrent(const Store& store, const std::string& release)
{
    const SignalsHeld held;
    ::unlinkat(store.root.get(), "current.next", 0);
    // Relative to the store's root, which is the form openStore accepts for current.
    const std::string target = "releases/" + release;
    // symlinkat cannot replace an existing name, so the link is made as current.next, after any
    // old one is unlinked, and renamed over current. Until that rename succeeds the former release
    // stays live.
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

namespace {

// A release leaves the set under a hidden name first, so that one cut short while it is removed
// is never listed nor made live; the next publish or rollback finishes it.
bool removeRelease(const Store& store, const std::string& name)
{
    const std::string hidden = deletingPrefix + name;
    // If the rename fails nothing has been removed and the release stays listed under its own
    // name.
    if (::renameat(store.releases.get(), name.c_str(), store.releases.get(), hidden.c_str()) != 0)
        return false;
    ::fsync(store.releases.get());
    phase("pruning");
    // Stopping midway is allowed because the release already bears its hidden name: the next
    // openStore puts it in `leftover`.
    return removeTree(store.releases.get(), hidden, OnInterruption::Stop);
}

} // namespace

void removeLeftovers(const Store& store)
{
    // Goes by the list made when the store was opened, so hidden folders made since then are not
    // touched. Results are not looked at; what stays is found again next time.
    for (const std::string& name : store.leftover)
        removeTree(store.releases.get(), name);
    ::unlinkat(store.root.get(), "current.next", 0);
}

// Keeps the live release and the ones rollback goes to, then the newest others, releasesKept in all.
void prune(const Store& store, std::ostream& errors)
{
    // With releasesKept at 3, names [A, B, C, D] and stack [A, B], where B is live: B and A are
    // kept from the stack, D is added as the newest other, and C is removed.
    const std::vector<std::string> stack = historyStack(store);
    std::vector<std::string> keep;
    for (auto at = stack.rbegin(); at != stack.rend() && keep.size() < releasesKept; ++at)
        keep.push_back(*at);
    for (auto at = store.names.rbegin(); at != store.names.rend() && keep.size() < releasesKept; ++at)
        if (std::find(keep.begin(), keep.end(), *at) == keep.end())
            keep.push_back(*at);
    // A live release without its notes is missing from the stack, and newer ones may have filled
    // the places. It is added even so, which can make one more than releasesKept.
    if (store.current && std::find(keep.begin(), keep.end(), *store.current) == keep.end())
        keep.push_back(*store.current);
    // One release that cannot be removed is reported and the loop goes on with the others.
    for (const std::string& name : store.names)
        if (std::find(keep.begin(), keep.end(), name) == keep.end() && !removeRelease(store, name))
            errors << "roadkiosk-tool publish: could not remove the old release " << name << ": " << systemError()
                   << "\n";
}

std::string newReleaseName(const Store& store, const std::vector<std::string>& history)
{
    // Takes the highest counter found in the releases, the leftovers and the history, so the
    // number of a release already removed is not used again while one of these names it. If the
    // highest is 42 the new name ends in "-000043"; with old names alone, which count 0, it ends
    // in "-000001".
    unsigned counter = 0;
    auto count = [&](const std::string& name) {
        if (const auto n = releaseCounter(name))
            counter = std::max(counter, *n);
    };
    for (const std::string& name : store.names)
        count(name);
    // Drops the hidden prefix by cutting after the first dash from the second character on. If the
    // rest is not a release name, count ignores it.
    for (const std::string& name : store.leftover)
        count(name.substr(name.find('-', 1) + 1));
    for (const std::string& name : history)
        count(name);
    char text[32];
    // The remainder keeps the number at six digits, the width releaseCounter asks for in a new
    // name.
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
    // Leaves out the live release alone, so the ones rollback would go to are listed as well.
    // Sizes are measured on disk at this moment, by walking each release.
    for (const std::string& name : store.names)
        if (!store.current || name != *store.current)
            old += (old.empty() ? "" : ", ") + name + " (" + megabytes(treeBytes(store.releases.get(), name)) + ")";
    // With nothing but the live release, or no release at all, there is nothing to offer for
    // removal, so the hint speaks of the disk instead.
    if (old.empty())
        return hint + "; no old release is kept to make room. Free space on that disk";
    return hint + ". Old releases that can go: " + old + "; an administrator removes one with sudo rm -r " +
           (store.path / "releases").string() + "/NAME, or frees space elsewhere on that disk";
}

} // namespace roadkiosk
