/*
 * Keeps a release's copy manageable from the first byte to the last: stageCopy checks for room,
 * makes the folder and fills it from a stream, while removeTree and treeBytes walk such a tree by
 * opening one folder beneath another. Trouble is returned as text, and phase marks how far the
 * staging has come. Signals do nothing but set one flag, which removeTree polls between entries
 * when told to stop. That flag can turn true only after stopOnInterruption has installed the
 * handler.
 */
#include "tools/roadkiosk-tool/ContentCopy.h"

#include "tools/roadkiosk-tool/ContentFolderWalk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace roadkiosk {

namespace {

// Volatile sig_atomic_t is the kind of variable a handler may write while ordinary code reads it.
// Nothing here sets it back to 0, so a request stays in force until the process ends.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onInterruption(int) { stopRequested = 1; }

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

void phase(const char* name)
{
    // The name is printed for a paused phase even when ROADKIOSK_PUBLISH_PHASES is unset, and
    // printed before the stop, so a watcher can read which phase it was.
    const char* pause = std::getenv("ROADKIOSK_PUBLISH_PAUSE");
    const bool pausing = pause && std::strcmp(pause, name) == 0;
    if (std::getenv("ROADKIOSK_PUBLISH_PHASES") || pausing)
        std::fprintf(stderr, "roadkiosk-tool publish: phase %s\n", name);
    if (pausing)
        ::raise(SIGSTOP);
}

bool removeTree(int parent, const std::string& name, OnInterruption onInterruption,
                int depth)
{
    // The first folder has depth 0, so folders down to depth 64 are entered and one at depth 65
    // makes the whole removal fail.
    if (depth > 64)
        return false;
    {
        // O_DIRECTORY with O_NOFOLLOW refuses a plain file or a link, and the name itself is then
        // unlinked. A name that is already gone counts as removed.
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

std::uint64_t treeBytes(int parent, const std::string& name, int depth)
{
    const Descriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid() || depth > 64)
        return 0;
    std::uint64_t bytes = 0;
    for (const std::string& entry : namesIn(folder.get())) {
        struct stat seen {};
        if (::fstatat(folder.get(), entry.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // st_blocks counts units of 512 bytes, so this sums the disk space taken and not the file
        // lengths: 8 blocks are 4096 bytes, even for a file of 10.
        bytes += S_ISDIR(seen.st_mode) ? treeBytes(folder.get(), entry, depth + 1)
                                       : static_cast<std::uint64_t>(seen.st_blocks) * 512;
    }
    return bytes;
}

std::variant<Descriptor, std::string> stageCopy(const Store& store, const StreamHeader& header, int in,
                                                const std::string& incoming)
{
    struct statvfs disk {};
    if (::fstatvfs(store.releases.get(), &disk) == 0) {
        const std::uint64_t block = disk.f_frsize ? disk.f_frsize : 4096;
        // One block per entry allows for rounding up, and 1 MiB is kept spare: 10,000,000 bytes in
        // 100 entries with 4096-byte blocks need 11,458,176. When fstatvfs fails, this forecast is
        // skipped and a full disk shows up during the copy.
        const std::uint64_t needed = header.bytes + header.entries * block + (1u << 20);
        const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * block;
        if (free < needed)
            return spaceHint(store, needed, free);
    }
    if (::mkdirat(store.releases.get(), incoming.c_str(), 0755) != 0)
        return "cannot make " + incoming + ": " + systemError();
    // fchmod gives the folder its full 0755, which the umask may have cut down in mkdirat.
    Descriptor staged(::openat(store.releases.get(), incoming.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!staged.valid() || ::fchmod(staged.get(), 0755) != 0)
        return "cannot open " + incoming + ": " + systemError();
    phase("staging");
    bool halfway = false;
    const StreamOutcome received = receiveContentStream(in, staged.get(), [&](std::uint64_t bytes) {
        // Doubling the count avoids rounding: of 1000 bytes, 499 is not yet halfway and 500 is.
        // The flag keeps the phase from being reached again on later calls.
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
            // The staged part still takes up space here but goes once the caller removes it, so
            // its bytes are added to the free ones.
            return received.trouble + "; " +
                   spaceHint(store, header.bytes + header.entries * block,
                             static_cast<std::uint64_t>(now.f_bavail) * block + treeBytes(store.releases.get(), incoming));
        }
        return received.trouble;
    }
    phase("copied");
    return std::variant<Descriptor, std::string>(std::move(staged));
}

} // namespace roadkiosk
