/*
 * Builds a Debian package from a content folder: packContent checks the request, lists the folder,
 * passes the check gate, lays out a package tree in a staging folder and has dpkg-deb build it.
 * The listing made before the gate is the one copied afterwards. From the staging on, a single
 * trouble text steers the work: once it is set, the remaining build steps are skipped and the
 * clean-up still runs. The package gets its final name by a rename at the very end, so a failed
 * build leaves an existing package of that name as it was.
 */
#include "tools/roadkiosk-tool/ContentPackage.h"

#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/ContentFolderWalk.h"
#include "tools/roadkiosk-tool/ContentRelease.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; runProgram hands the environment on to the
// programs it starts.
extern char** environ;

namespace roadkiosk {

namespace fs = std::filesystem;

namespace {

// Where the package puts the content it brings; its configuration publishes it from there.
constexpr const char* packagedContent = "/usr/share/roadkiosk-content";
// removeAbandoned reads the process number straight after this prefix, so packContent must go on
// putting it there.
constexpr const char* stagingPrefix = ".roadkiosk-content-pack-";

// Strips spaces and tabs but not line breaks, which packageMaintainer refuses later. Text of
// blanks alone becomes empty.
std::string trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The fields are lines of text with nothing escaped, so version and maintainer must have passed
// isPackageVersion and packageMaintainer, which let no line break through. The lines of the long
// description begin with a space, which marks them as part of the field above.
std::string controlFile(const std::string& version, const std::string& maintainer)
{
    return "Package: roadkiosk-content\n"
           "Version: " + version + "\n"
           "Architecture: all\n"
           "Maintainer: " + maintainer + "\n"
           "Depends: roadkiosk (>= " + storeLayoutSince + ")\n"
           "Section: misc\n"
           "Priority: optional\n"
           "Description: road-network kiosk content, version " + version + "\n"
           " The data files and pictures the roadkiosk kiosk shows. Configuring this\n"
           " package checks them and publishes them as the kiosk's live content; content\n"
           " the check refuses leaves the live content as it was.\n";
}

// The time is taken in UTC, which is why the offset can be the fixed text +0000. The changelog
// format wants the two spaces between maintainer and date.
std::string changelog(const std::string& version, const std::string& maintainer)
{
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &parts);
    return "roadkiosk-content (" + version + ") unstable; urgency=medium\n\n"
           "  * The kiosk's content, packed by roadkiosk-tool pack.\n\n"
           " -- " + maintainer + "  " + date + "\n";
}

std::string copyright(const std::string& maintainer)
{
    char year[8];
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::strftime(year, sizeof year, "%Y", &parts);
    return "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
           "Upstream-Name: roadkiosk-content\n"
           "Comment: The road data and pictures a roadkiosk kiosk shows, as their maintainer\n"
           " packed them.\n\n"
           "Files: *\n"
           "Copyright: " + std::string(year) + " " + maintainer + "\n"
           "License: custom\n"
           " Published for the kiosks of its maintainer; ask the maintainer before\n"
           " using it elsewhere.\n";
}

// dpkg calls this script with other words than configure too, and those do nothing. With set -e a
// failing publish ends the script with its status, which is how dpkg learns that the configuration
// failed. The version stands inside double quotes; isPackageVersion admits no quote, dollar sign,
// backslash or space that would change the command.
std::string postinst(const std::string& version)
{
    return "#!/bin/sh\n"
           "# Publishes the content this package brings. Should the check refuse it, the live release\n"
           "# stays live and this package stays unconfigured until a good version replaces it.\n"
           "set -e\n"
           "case \"$1\" in\n"
           "configure)\n"
           "    roadkiosk-tool publish " + std::string(packagedContent) + " --source \"roadkiosk-content " + version +
           "\"\n"
           "    ;;\n"
           "esac\n"
           "exit 0\n";
}

// Closing before the test brings out a write error that shows only when the buffer is flushed.
// chmod sets the exact mode, whatever the umask took away.
bool writeFile(const fs::path& path, const std::string& text, mode_t mode)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out && ::chmod(path.c_str(), mode) == 0;
}

// Runs a program found on PATH and gives its exit status, or -1 when it cannot run. An
// interruption ends it too, so that nothing is left behind.
int runProgram(const std::vector<std::string>& arguments)
{
    // argv borrows the characters of arguments, which stay in place until the child has been
    // started. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    bool ended = false;
    // A signal makes waitpid return with EINTR. On an interruption the child is sent SIGTERM once
    // and waited for again, so it has ended before the caller clears away its files.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
        if (interrupted() && !ended) {
            ::kill(child, SIGTERM);
            ended = true;
        }
    }
    // A child ended by a signal gives -1 as well, the same as a program that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Copies the listed content into `to`, each file read beneath the content folder with no link on
// the way; folders 0755, files 0644.
std::string copyListed(const ContentListing& listing, const fs::path& to)
{
    // The descriptors keep the order of listing.bases, with -1 for a base that would not open,
    // because entries refer to them by index. The content folder, which comes first, is the one
    // that must open.
    std::vector<int> bases;
    for (std::size_t base = 0; base < listing.bases.size(); ++base)
        bases.push_back(openListedBase(listing, base));
    if (bases.empty() || bases.front() < 0)
        return errno == EXDEV ? std::string("the content folder was replaced while it was read")
                              : std::string("cannot read the content folder: ") + std::strerror(errno);
    std::string trouble;
    std::vector<char> buffer(1 << 20);
    for (const ContentEntry& entry : listing.entries) {
        if (interrupted()) {
            trouble = "interrupted";
            break;
        }
        const fs::path target = to / entry.path;
        // mkdir also fails when the folder exists, so `to` must be there but still empty. Parents
        // come before their contents in the listing, so one level at a time is enough.
        if (entry.folder) {
            if (::mkdir(target.c_str(), 0755) != 0 || ::chmod(target.c_str(), 0755) != 0) {
                trouble = "cannot make " + target.string() + ": " + std::strerror(errno);
                break;
            }
            continue;
        }
        // The file may have been replaced since it was listed. O_NONBLOCK keeps a pipe from
        // holding up the open, and the fstat on the opened descriptor then turns away whatever is
        // not a regular file.
        const int in = openBeneath(bases.at(entry.base), entry.source, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        struct stat opened {};
        if (in < 0 || ::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode))
            trouble = "cannot read " + entry.path + ": " + std::strerror(errno);
        else if (out < 0)
            trouble = "cannot write " + target.string() + ": " + std::strerror(errno);
        // Copies up to 1 MiB a round: 2.5 MiB take reads of 1, 1 and 0.5 MiB, and a last read of 0
        // ends the loop. An empty file ends at its first read and is still created.
        while (trouble.empty()) {
            const ssize_t got = ::read(in, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR && !interrupted())
                continue;
            if (got < 0)
                trouble = interrupted() ? std::string("interrupted") : "cannot read " + entry.path + ": " + std::strerror(errno);
            if (got <= 0)
                break;
            // write may take less than it was given, so the next round goes on from done. A signal
            // without a request to stop merely repeats the call.
            for (ssize_t done = 0; done < got && trouble.empty();) {
                const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
                if (put < 0 && errno == EINTR && !interrupted())
                    continue;
                if (put <= 0)
                    trouble = "cannot write " + target.string() + ": " + std::strerror(errno);
                else
                    done += put;
            }
        }
        // The mode given to open is cut by the umask: 0644 under umask 077 becomes 0600, which
        // other users could not read once installed.
        if (trouble.empty() && ::fchmod(out, 0644) != 0)
            trouble = "cannot set the mode of " + target.string() + ": " + std::strerror(errno);
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
        if (!trouble.empty())
            break;
    }
    for (int base : bases)
        if (base >= 0)
            ::close(base);
    return trouble;
}

// What an earlier pack that was killed outright left in the folder: its staging folder and its
// part, named by the process that made them, which is gone.
void removeAbandoned(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Finds where the process number begins. In ".roadkiosk-content-pack-4711-Ab3dEf" it
        // follows the prefix; in ".roadkiosk-content_2024.3_all.deb.4711.part" the search runs
        // backwards from the character before ".part" to the dot ahead of 4711. strtol then stops
        // at the dash or dot after the digits.
        std::size_t at = 0;
        if (name.rfind(stagingPrefix, 0) == 0)
            at = std::strlen(stagingPrefix);
        else if (name.rfind(".roadkiosk-content_", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".part")
            at = name.rfind('.', name.size() - 6) + 1;
        else
            continue;
        const long pid = std::strtol(name.c_str() + at, nullptr, 10);
        // Signal 0 is not delivered and just asks whether the process exists. ESRCH means it is
        // gone; a refusal for lack of permission means it still runs, so its files stay. A name
        // without a usable number counts as abandoned.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove_all(entry->path(), ignored);
        }
    }
}

} // namespace

// "2024.3-1" passes; "v2024" fails on its first character and "2024-" on its last, since a dash
// must have a revision after it. A slash or an underscore is refused too, as the version becomes
// part of the package's file name, where underscores separate the fields.
bool isPackageVersion(const std::string& version)
{
    if (version.empty() || version.size() > 100 || version[0] < '0' || version[0] > '9')
        return false;
    for (const char c : version)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
              c == '~' || c == '-'))
            return false;
    return version.back() != '-';
}

// A given maintainer decides alone, and the environment is not looked at. The result has the form
// "Name <address>"; an empty result means that trouble says why.
std::string packageMaintainer(const std::string& given, std::string& trouble)
{
    std::string name, address;
    auto split = [&](const std::string& text) {
        const auto open = text.find('<');
        const auto close = text.find('>');
        if (open == std::string::npos || close == std::string::npos || close < open)
            return false;
        name = trim(text.substr(0, open));
        address = trim(text.substr(open + 1, close - open - 1));
        return trim(text.substr(close + 1)).empty();
    };
    if (!given.empty()) {
        if (!split(given)) {
            trouble = "--maintainer takes \"Full Name <address@example.org>\"";
            return {};
        }
    } else {
        const char* fullName = std::getenv("DEBFULLNAME");
        const char* mail = std::getenv("DEBEMAIL");
        const std::string email = mail ? trim(mail) : std::string();
        // DEBEMAIL may hold a bare address or the full form with a name. A DEBFULLNAME that is not
        // empty replaces a name found there.
        if (email.find('<') != std::string::npos) {
            if (!split(email)) {
                trouble = "DEBEMAIL is neither an address nor \"Full Name <address>\"";
                return {};
            }
        } else
            address = email;
        if (fullName && *fullName)
            name = trim(fullName);
    }
    const auto at = address.find('@');
    const bool addressGood = at != std::string::npos && at > 0 && address.find('.', at) != std::string::npos &&
                             address.find_first_of(" \t<>,\n") == std::string::npos;
    if (name.empty() || !addressGood || name.find_first_of("<>\n,") != std::string::npos) {
        trouble = "say who maintains the package: --maintainer \"Full Name <address@example.org>\", or set "
                  "DEBFULLNAME and DEBEMAIL as for dch" +
                  std::string(name.empty() ? " (no name given)" : (!addressGood ? " (no valid address given)" : ""));
        return {};
    }
    return name + " <" + address + ">";
}

// Gives 0 when the package is built, 2 when the request cannot be carried out as it stands and 1
// when the content or the build fails; a refusal by the gate passes on the gate's own status. The
// output folder is not touched before the gate has been passed.
int packContent(const PackRequest& request, std::ostream& out, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool pack: ";
    if (!isPackageVersion(request.version)) {
        errors << said << "\"" << request.version
               << "\" is no package version: begin with a digit and use letters, digits and . + ~ - only "
                  "(e.g. 2024.3)\n";
        return 2;
    }
    std::string trouble;
    const std::string maintainer = packageMaintainer(request.maintainer, trouble);
    if (maintainer.empty()) {
        errors << said << trouble << "; no package was built\n";
        return 2;
    }
    const std::string name = "roadkiosk-content_" + request.version + "_all.deb";
    const fs::path target = request.outFolder / name;
    std::error_code error;
    // The name itself is looked at, so a dangling link in the package's place also counts as
    // existing.
    if (fs::symlink_status(target, error).type() != fs::file_type::not_found && !request.force) {
        errors << said << target.string() << " exists; no package was built (--force replaces it)\n";
        return 2;
    }
    const ContentListing listing = listContentFolder(request.folder);
    if (!listing.trouble.empty()) {
        errors << said << listing.trouble << "; no package was built\n";
        return 2;
    }
    // These names are counted before the gate, and force is not consulted: a link to the outside
    // is not among the entries, so a forced package would lack its file.
    std::size_t refused = 0;
    for (const LinkOutside& link : listing.linksOutside) {
        out << "error   " << link.path << ": is a link to " << link.target
            << ", outside the content folder; put the file itself in the folder\n";
        ++refused;
    }
    // dpkg lists a package's files one per line: a name with a line break cannot be one of them.
    for (const ContentEntry& entry : listing.entries)
        if (entry.path.find_first_of("\n\r") != std::string::npos) {
            // Line breaks are shown as "?" so that the finding stays on one line.
            std::string shown = entry.path;
            for (char& c : shown)
                if (c == '\n' || c == '\r')
                    c = '?';
            out << "error   " << shown << ": its name holds a line break, which no Debian package can carry; rename it\n";
            ++refused;
        }
    if (refused > 0) {
        errors << said << request.folder.string() << " holds " << refused
               << (refused == 1 ? " name" : " names") << " no package may carry; no package was built (--force does "
                  "not change that)\n";
        return 1;
    }
    const auto gate = passCheckGate(request.folder, request.layouts, request.force,
                                    {"pack", "no package was built", "builds it all the same", "building",
                                     "kiosks will refuse to publish it", ""},
                                    out, errors);
    if (const int* gateRefused = std::get_if<int>(&gate))
        return *gateRefused;

    fs::create_directories(request.outFolder, error);
    // Runs before this pack makes anything of its own, and after create_directories, so that there
    // is a folder to look through.
    removeAbandoned(request.outFolder);
    const std::string pid = std::to_string(::getpid());
    // mkdtemp writes the final name over the X's in this string, so staging is the real path
    // afterwards. It makes the folder with mode 0700; the chmod that follows opens it up, since
    // this folder becomes the root of the package.
    std::string staging = (request.outFolder / (stagingPrefix + pid + "-XXXXXX")).string();
    if (error || ::mkdtemp(staging.data()) == nullptr) {
        errors << said << "cannot write in " << request.outFolder.string() << ": "
               << (error ? error.message() : std::strerror(errno)) << "\n";
        return 2;
    }
    ::chmod(staging.c_str(), 0755);
    const fs::path root = staging;
    // Lies in the same folder as the target, so the rename at the end stays on one file system and
    // replaces the old package in a single step.
    const fs::path partial = request.outFolder / ("." + name + "." + pid + ".part");
    // relative_path drops the leading slash. Joined as it is, the absolute path would replace root
    // and the copy would be aimed at the running system.
    const fs::path content = root / fs::path(packagedContent).relative_path();
    const fs::path documents = root / "usr/share/doc/roadkiosk-content";
    // mkdir makes one level at a time, so the list has to name a parent before its children.
    for (const fs::path& folder : {root / "DEBIAN", root / "usr", root / "usr/share", content, root / "usr/share/doc",
                                   documents})
        if (::mkdir(folder.c_str(), 0755) != 0 || ::chmod(folder.c_str(), 0755) != 0)
            trouble = "cannot make " + folder.string() + ": " + std::strerror(errno);
    if (trouble.empty())
        trouble = copyListed(listing, content);
    if (trouble.empty()) {
        // The changelog must be written before gzip runs, which puts changelog.gz in its place.
        // The option n leaves the file's name and time out of the compressed file.
        if (!writeFile(root / "DEBIAN/control", controlFile(request.version, maintainer), 0644) ||
            !writeFile(root / "DEBIAN/postinst", postinst(request.version), 0755) ||
            !writeFile(documents / "copyright", copyright(maintainer), 0644) ||
            !writeFile(documents / "changelog", changelog(request.version, maintainer), 0644))
            trouble = "cannot write the package's control files";
        else if (runProgram({"gzip", "-9n", (documents / "changelog").string()}) != 0)
            trouble = "cannot compress the changelog (gzip)";
    }
    if (trouble.empty()) {
        // root-owner-group records root as the owner of the files, so whoever packs need not be
        // root.
        const int status = runProgram({"dpkg-deb", "--root-owner-group", "-Zxz", "--build", root.string(),
                                       partial.string()});
        // Asked first, because a dpkg-deb ended by the interruption also gives -1 and would be
        // reported as a program that cannot run.
        if (interrupted())
            trouble = "interrupted";
        else if (status == -1)
            trouble = "cannot run dpkg-deb (Debian's dpkg package has it)";
        else if (status != 0)
            trouble = "dpkg-deb failed";
        else if (::rename(partial.c_str(), target.c_str()) != 0)
            trouble = std::string("cannot name the package: ") + std::strerror(errno);
    }
    // The staging folder goes after success and failure alike; the unfinished package is removed
    // below on failure, since success has renamed it.
    fs::remove_all(root, error);
    if (!trouble.empty()) {
        fs::remove(partial, error);
        errors << said << trouble << "; no package was built\n";
        return 1;
    }
    out << "built " << target.string() << "\n";
    return 0;
}

} // namespace roadkiosk
