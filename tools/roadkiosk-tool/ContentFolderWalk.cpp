/*
 * Lists what a release would hold, with links resolved to the places they lead to, and opens those
 * places again without passing through a link. listContentFolder opens the bases and sends a Walk
 * through the content folders; the walk files each thing it keeps under a base number and a
 * link-free source path. A copier later hands the same number to openListedBase and the source to
 * openBeneath, so the order of the bases must stay as listed. The first trouble ends the walk, and
 * the entries gathered so far remain in the listing.
 */
#include "tools/roadkiosk-tool/ContentFolderWalk.h"

#include "tools/roadkiosk-tool/Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace roadkiosk {

namespace fs = std::filesystem;

// Gives an empty list when the folder cannot be listed, which a caller cannot tell from an empty
// folder.
std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it gets and closedir closes it, so a copy is handed over
    // and the caller's stays open. Both share one read position, hence the rewind: without it a
    // second listing of the same folder would start at the end.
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
    // readdir gives names in the file system's own order; sorting makes the listing the same for
    // the same names.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

constexpr int deepest = 40; // deeper than any content folder: a loop of links
// The package's published releases, public already: the kiosk's own folders are links there.
const std::string defaultReleases = "/var/lib/roadkiosk/content/releases";

// Carries the state of one walk. bases and baseFolders run in step, the path and the open
// descriptor of a base having the same index. Path and source part ways at a link: with FOTO
// linked to "r1/FOTO" beneath base 1, a picture has the path "FOTO/001A.JPG" and the source
// "r1/FOTO/001A.JPG".
struct Walk {
    std::vector<std::string> bases; // every link resolved
    std::vector<int> baseFolders;
    ContentListing listing;

    // `path` is the name a release gives it; `base` and `source` the link-free place it is read from.
    void visitFolder(const std::string& path, std::size_t base, const std::string& source, int depth)
    {
        if (depth > deepest) {
            listing.trouble = path + " lies too deep (a link that loops?)";
            return;
        }
        // source was free of links when it was resolved; if one has been put in its way since,
        // this open fails instead of following it.
        const Descriptor folder(openBeneath(baseFolders[base], source, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) {
            listing.trouble = "cannot read " + path + ": " + std::strerror(errno);
            return;
        }
        // The folder is entered before its contents, so that a copier working down the list finds
        // the parent made already.
        listing.entries.push_back({path, base, source, true, 0});
        for (const std::string& name : namesIn(folder.get())) {
            // Trouble from deeper down ends this loop and, by the same test, the loops of the
            // folders above it.
            if (!listing.trouble.empty())
                return;
            visit(path + "/" + name, base, source + "/" + name, folder.get(), name, depth + 1);
        }
    }

    void visit(const std::string& path, std::size_t base, const std::string& source, int parent,
               const std::string& name, int depth)
    {
        // The link itself is looked at here, not its target, so that links go through
        // resolveInside before anything is read from them.
        struct stat seen {};
        if (::fstatat(parent, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            return; // gone meanwhile
        if (S_ISLNK(seen.st_mode)) {
            std::size_t into = 0;
            std::string resolved;
            if (!resolveInside(bases[base] + "/" + source, into, resolved)) {
                // readlinkat adds no terminating zero, so the string below is built from the
                // returned length.
                char target[PATH_MAX + 1];
                const ssize_t length = ::readlinkat(parent, name.c_str(), target, PATH_MAX);
                struct stat aim {};
                // The last field follows the link this time: when that stat fails, nothing can be
                // reached there and the link is marked as dangling.
                listing.linksOutside.push_back({path,
                                                length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "",
                                                ::fstatat(parent, name.c_str(), &aim, 0) != 0});
                return;
            }
            if (resolved.empty())
                return; // dangling: the kiosk finds nothing there either
            struct stat target {};
            if (::fstatat(baseFolders[into], resolved.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0)
                return;
            // The entry keeps the link's name while base and source move to the target. depth goes
            // on counting through links, so a link to a folder above it ends at the limit instead
            // of running for ever.
            if (S_ISDIR(target.st_mode))
                visitFolder(path, into, resolved, depth);
            else if (S_ISREG(target.st_mode)) {
                listing.entries.push_back({path, into, resolved, false, static_cast<std::uint64_t>(target.st_size)});
                listing.bytes += static_cast<std::uint64_t>(target.st_size);
            }
            return;
        }
        if (S_ISDIR(seen.st_mode))
            visitFolder(path, base, source, depth);
        else if (S_ISREG(seen.st_mode)) {
            listing.entries.push_back({path, base, source, false, static_cast<std::uint64_t>(seen.st_size)});
            listing.bytes += static_cast<std::uint64_t>(seen.st_size);
        }
    }

    bool beneath(const std::string& place, std::size_t& into, std::string& resolved) const
    {
        // The slash after the base keeps "/srv/content-old/a" from counting as beneath
        // "/srv/content". A place equal to a base does not match either, so a link to the content
        // folder itself counts as outside.
        for (std::size_t base = 0; base < bases.size(); ++base)
            if (place.rfind(bases[base] + "/", 0) == 0) {
                into = base;
                resolved = place.substr(bases[base].size() + 1);
                return true;
            }
        return false;
    }

    // Where the link `link` leads, beneath which base: false when outside them all, true with an
    // empty place when it leads nowhere.
    bool resolveInside(const std::string& link, std::size_t& into, std::string& resolved) const
    {
        // realpath resolves every link on the way and fails when the target does not exist.
        char* full = ::realpath(link.c_str(), nullptr);
        if (!full) {
            // A dangling link still names somewhere: outside is outside even when nothing is there.
            char target[PATH_MAX + 1];
            const ssize_t length = ::readlink(link.c_str(), target, PATH_MAX);
            // The link cannot be read, so it is reported as leading nowhere and the walk leaves it
            // out.
            if (length <= 0)
                return true;
            // An absolute target replaces the parent path, a relative one is joined to it. The
            // dots are then worked out as text: "/srv/c/FOTO/a" pointing to "../../x" aims at
            // "/srv/x", outside "/srv/c".
            const fs::path aim = fs::path(link).parent_path() / std::string(target, static_cast<std::size_t>(length));
            const bool inside = beneath(aim.lexically_normal().string(), into, resolved);
            resolved.clear();
            return inside;
        }
        const std::string place = full;
        std::free(full);
        return beneath(place, into, resolved);
    }
};

} // namespace

int openBeneath(int base, const std::string& relative, int flags, unsigned mode)
{
    open_how how {};
    how.flags = static_cast<std::uint64_t>(flags);
    how.mode = mode;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const long fd = ::syscall(SYS_openat2, base, relative.c_str(), &how, sizeof how);
    // Any answer but ENOSYS is the kernel's verdict and is passed on, errors included; trying
    // again step by step is for a missing system call alone.
    if (fd >= 0 || errno != ENOSYS)
        return static_cast<int>(fd);
    // An older kernel: one name at a time, none of them a link.
    int at = ::dup(base);
    std::size_t start = 0;
    while (at >= 0) {
        const std::size_t slash = relative.find('/', start);
        const std::string name = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // ".." could climb out of the base, and an empty name comes from a leading, doubled or
        // trailing slash. EXDEV is also what openat2 gives for a path that leaves the base.
        if (name == ".." || name.empty()) {
            ::close(at);
            errno = EXDEV;
            return -1;
        }
        const bool last = slash == std::string::npos;
        // The names on the way are opened as folders for reading; the caller's flags and mode
        // apply to the last name alone.
        const int next = last ? ::openat(at, name.c_str(), flags | O_NOFOLLOW, mode)
                              : ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may change errno, and the caller needs the one from openat.
        const int saved = errno;
        ::close(at);
        errno = saved;
        if (last)
            return next;
        at = next;
        start = slash + 1;
    }
    return -1;
}

int openListedBase(const ContentListing& listing, std::size_t base)
{
    const int fd = ::open(listing.bases.at(base).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat seen {};
    if (fd < 0 || ::fstat(fd, &seen) != 0)
        return -1;
    // The path may name another folder by now. Device and inode together identify the one that was
    // listed, so a difference is refused.
    if (std::pair<std::uint64_t, std::uint64_t>(seen.st_dev, seen.st_ino) != listing.baseIdentities.at(base)) {
        ::close(fd);
        errno = EXDEV;
        return -1;
    }
    return fd;
}

ContentListing listContentFolder(const fs::path& folder)
{
    Walk walk;
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) {
        walk.listing.trouble = "cannot read " + folder.string() + ": " + std::strerror(errno);
        return walk.listing;
    }
    walk.bases.emplace_back(real);
    std::free(real);
    // The releases become a second base when they exist and the content folder is neither the
    // releases folder nor inside it. For a folder within the releases, a link to a neighbouring
    // release therefore counts as outside.
    if (char* releases = ::realpath((defaultReleases).c_str(), nullptr)) {
        if (walk.bases.front().rfind(std::string(releases) + "/", 0) != 0 && walk.bases.front() != releases)
            walk.bases.emplace_back(releases);
        std::free(releases);
    }
    // baseFolders holds bare numbers, while the Descriptors in this vector hold the open folders,
    // so the vector has to last until the visits are over.
    std::vector<Descriptor> opened;
    for (const std::string& base : walk.bases) {
        opened.emplace_back(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        walk.baseFolders.push_back(opened.back().get());
    }
    if (walk.baseFolders.front() < 0) {
        walk.listing.trouble = "cannot read " + folder.string() + ": " + std::strerror(errno);
        return walk.listing;
    }
    walk.listing.bases = walk.bases;
    for (int base : walk.baseFolders) {
        struct stat seen {};
        // A base that could not be opened gets the identity 0, 0, so that baseIdentities keeps the
        // same indices as bases.
        if (base < 0 || ::fstat(base, &seen) != 0)
            seen = {};
        walk.listing.baseIdentities.emplace_back(seen.st_dev, seen.st_ino);
    }
    // A content folder that does not exist is passed over without trouble.
    for (const char* name : contentFolderNames) {
        struct stat seen {};
        if (::fstatat(walk.baseFolders.front(), name, &seen, AT_SYMLINK_NOFOLLOW) == 0)
            walk.visit(name, 0, name, walk.baseFolders.front(), name, 0);
        if (!walk.listing.trouble.empty())
            break;
    }
    return walk.listing;
}

std::vector<CheckFinding> checkContentLinks(const fs::path& folder)
{
    std::vector<CheckFinding> findings;
    // Binding the loop to a member of the returned listing keeps the whole temporary alive until
    // the loop ends.
    for (const LinkOutside& link : listContentFolder(folder).linksOutside) {
        if (link.dangling)
            continue; // the check calls it a link to a missing file already
        CheckFinding finding;
        finding.file = link.path;
        finding.message = "is a link to " + link.target +
                          ", outside the content folder: publish and pack never copy it; put the file itself "
                          "in the folder";
        findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace roadkiosk
