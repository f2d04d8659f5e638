#include "tools/roadkiosk-tool/ContentRelease.h"

#include "app/Timeline.h"
#include "tools/roadkiosk-tool/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace roadkiosk {

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void onInterruption(int) { stopRequested = 1; }

constexpr std::array<const char*, 4> contentFolders = {"FXML", "FOTO", "PETA", "FOTO JBT"};
constexpr const char* releaseNotes = ".release";  // when, by whom, from what, the check summary
constexpr const char* releaseCheck = ".check.txt"; // the check's findings at publish time
constexpr const char* incomingPrefix = ".incoming-";
constexpr mode_t fileMode = 0644;
constexpr mode_t releaseFolderMode = 02775; // the group may prune what another member published
constexpr mode_t packageFolderMode = 0755;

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

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

bool flushFolder(const fs::path& folder)
{
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

std::string copyFile(const fs::path& from, const fs::path& to, bool flush)
{
    const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.valid())
        return "cannot read " + from.string() + ": " + systemError();
    struct stat opened {};
    if (::fstat(in.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return from.string() + " is not a regular file";
    const FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode));
    if (!out.valid())
        return "cannot write " + to.string() + ": " + systemError();
    std::vector<char> buffer(1 << 20);
    for (;;) {
        if (interrupted())
            return "interrupted";
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return "cannot read " + from.string() + ": " + systemError();
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                if (interrupted())
                    return "interrupted";
                continue;
            }
            if (put < 0)
                return "cannot write " + to.string() + ": " + systemError();
            done += put;
        }
    }
    if (::fchmod(out.get(), fileMode) != 0)
        return "cannot set the mode of " + to.string() + ": " + systemError();
    if (flush && ::fsync(out.get()) != 0)
        return "cannot flush " + to.string() + " to disk: " + systemError();
    return {};
}

std::string makeFolder(const fs::path& folder, mode_t folderMode = releaseFolderMode)
{
    if (::mkdir(folder.c_str(), 0775) != 0 && errno != EEXIST)
        return "cannot make " + folder.string() + ": " + systemError();
    if (::chmod(folder.c_str(), folderMode) != 0 && ::chmod(folder.c_str(), folderMode & 0777) != 0)
        return "cannot set the mode of " + folder.string() + ": " + systemError();
    return {};
}

// Folders and files as what they are or point to; anything else (a pipe, a device) is left out.
std::string copyTree(const fs::path& from, const fs::path& to, bool flush, int depth)
{
    if (depth > 40)
        return from.string() + " lies too deep (a link that loops?)";
    if (const std::string trouble = makeFolder(to, flush ? releaseFolderMode : packageFolderMode); !trouble.empty())
        return trouble;
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path().filename());
    if (error)
        return "cannot read " + from.string() + ": " + error.message();
    std::sort(entries.begin(), entries.end());
    for (const fs::path& name : entries) {
        if (interrupted())
            return "interrupted";
        const fs::file_status status = fs::status(from / name, error);
        if (status.type() == fs::file_type::directory) {
            if (std::string trouble = copyTree(from / name, to / name, flush, depth + 1); !trouble.empty())
                return trouble;
        } else if (status.type() == fs::file_type::regular) {
            if (std::string trouble = copyFile(from / name, to / name, flush); !trouble.empty())
                return trouble;
        } else if (error && status.type() != fs::file_type::not_found)
            return "cannot read " + (from / name).string() + ": " + error.message();
    }
    if (flush && !flushFolder(to))
        return "cannot flush " + to.string() + " to disk: " + systemError();
    return {};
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

// The releases, oldest first: their names are their UTC publishing times.
std::vector<std::string> releasesIn(const fs::path& contentRoot)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(contentRoot / "releases", error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().filename().string().front() != '.' && entry->is_directory(error))
            names.push_back(entry->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> currentRelease(const fs::path& contentRoot)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(contentRoot / "current", error);
    if (error)
        return std::nullopt;
    return target.filename().string();
}

// Points current at a release with one rename, so a reader goes from one whole release to another.
std::string switchCurrent(const fs::path& contentRoot, const std::string& release)
{
    const SignalsHeld held;
    const fs::path next = contentRoot / "current.next";
    ::unlink(next.c_str());
    const std::string target = "releases/" + release;
    if (::symlink(target.c_str(), next.c_str()) != 0)
        return "cannot make the link " + next.string() + ": " + systemError();
    if (::rename(next.c_str(), (contentRoot / "current").c_str()) != 0) {
        const std::string trouble = "cannot switch " + (contentRoot / "current").string() + ": " + systemError();
        ::unlink(next.c_str());
        return trouble;
    }
    flushFolder(contentRoot);
    return {};
}

// Held for the whole of a publish or rollback; a second one waits and says why.
class ContentLock {
public:
    ContentLock(const fs::path& contentRoot, std::ostream& errors)
    {
        const fs::path path = contentRoot / ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
        if (fd_ < 0) {
            trouble_ = "cannot open " + path.string() + ": " + systemError();
            return;
        }
        ::fchmod(fd_, 0664); // another publisher of the group opens it too
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
            return;
        errors << "roadkiosk-tool: another publish or rollback is running in " << contentRoot.string()
               << "; waiting for it to finish\n";
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR || interrupted()) {
                trouble_ = interrupted() ? std::string("interrupted while waiting")
                                         : "cannot lock " + path.string() + ": " + systemError();
                return;
            }
        }
    }
    ~ContentLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ContentLock(const ContentLock&) = delete;
    ContentLock& operator=(const ContentLock&) = delete;
    const std::string& trouble() const { return trouble_; }

private:
    int fd_ = -1;
    std::string trouble_;
};

// A release a publish cut short (killed outright) leaves a hidden folder; it is never current.
void removeUnfinished(const fs::path& contentRoot)
{
    std::error_code error;
    std::vector<fs::path> unfinished;
    for (fs::directory_iterator entry(contentRoot / "releases", error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().filename().string().rfind(incomingPrefix, 0) == 0)
            unfinished.push_back(entry->path());
    for (const fs::path& path : unfinished)
        fs::remove_all(path, error);
}

std::string newReleaseName(const fs::path& contentRoot)
{
    // Later than every release there is, so that name order stays publishing order even when
    // the clock goes back.
    std::string base = utcNow("%Y-%m-%dT%H%M%SZ");
    const std::vector<std::string> existing = releasesIn(contentRoot);
    std::error_code error;
    if (!existing.empty() && base <= existing.back())
        base = existing.back();
    std::string name = base;
    for (int n = 2; (!existing.empty() && name <= existing.back()) || fs::exists(contentRoot / "releases" / name, error);
         ++n)
        name = base + "-" + (n < 10 ? "0" : "") + std::to_string(n);
    return name;
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string noteOf(const std::string& notes, const std::string& key)
{
    std::istringstream lines(notes);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ": ", 0) == 0)
            return line.substr(key.size() + 2);
    return {};
}

// A note is one line, and holds nothing that would steer the terminal status prints it on.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

std::string prepareRoot(const fs::path& contentRoot, bool create)
{
    std::error_code error;
    if (!fs::is_directory(contentRoot, error)) {
        if (!create)
            return contentRoot.string() +
                   " does not exist: is the roadkiosk package installed? (--content-root DIR names another)";
        fs::create_directories(contentRoot, error);
        if (error)
            return "cannot make " + contentRoot.string() + ": " + error.message();
    }
    if (!fs::is_directory(contentRoot / "releases", error))
        if (std::string trouble = makeFolder(contentRoot / "releases"); !trouble.empty())
            return trouble;
    return {};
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

std::string copyContentFolders(const fs::path& from, const fs::path& to, bool flush)
{
    std::error_code made;
    fs::create_directories(to.parent_path(), made);
    if (std::string trouble = makeFolder(to, flush ? releaseFolderMode : packageFolderMode); !trouble.empty())
        return trouble;
    std::error_code error;
    for (const char* folder : contentFolders)
        if (fs::is_directory(from / folder, error))
            if (std::string trouble = copyTree(from / folder, to / folder, flush, 0); !trouble.empty())
                return trouble;
    return {};
}

int publishContent(const PublishRequest& request, std::ostream& out, std::ostream& errors)
{
    const fs::path& root = request.contentRoot;
    // The gate: the same check as the check verb; warnings and information are shown, and kept
    // with the release for status.
    auto gate = passCheckGate(request.folder, request.layouts, request.force,
                              {"publish", "nothing was published", "publishes it all the same", "publishing", ""}, out,
                              errors);
    if (const int* refused = std::get_if<int>(&gate))
        return *refused;
    const GatePassage& passage = std::get<GatePassage>(gate);
    const CheckReport& report = passage.report;
    const std::size_t errorCount = report.count(Severity::Error);

    if (std::string trouble = prepareRoot(root, request.createRoot); !trouble.empty()) {
        errors << "roadkiosk-tool publish: " << trouble << "\n";
        return 2;
    }
    const ContentLock lock(root, errors);
    if (!lock.trouble().empty()) {
        errors << "roadkiosk-tool publish: " << lock.trouble() << "; nothing was published\n";
        return 1;
    }
    removeUnfinished(root);

    const std::string name = newReleaseName(root);
    const fs::path incoming = root / "releases" / (incomingPrefix + name);
    std::string trouble = copyContentFolders(request.folder, incoming, true);
    if (trouble.empty()) {
        std::ofstream notes(incoming / releaseNotes, std::ios::trunc);
        notes << "release: " << name << "\n"
              << "published: " << utcNow("%Y-%m-%d %H:%M:%S UTC") << "\n"
              << "by: " << oneLine(userName()) << "\n"
              << "from: " << oneLine(request.source.empty() ? request.folder.string() : request.source) << "\n"
              << "forced: " << (errorCount > 0 ? "yes" : "no") << "\n"
              << "check: " << report.count(Severity::Error) << " errors, " << report.count(Severity::Warning)
              << " warnings, " << report.count(Severity::Info) << " info\n";
        std::ofstream(incoming / releaseCheck, std::ios::trunc) << passage.findings;
        notes.close();
        if (!notes)
            trouble = "cannot write " + (incoming / releaseNotes).string();
        for (const char* file : {releaseNotes, releaseCheck})
            ::chmod((incoming / file).c_str(), fileMode);
        if (trouble.empty() && !flushFolder(incoming))
            trouble = "cannot flush " + incoming.string() + " to disk: " + systemError();
    }
    if (trouble.empty()) {
        const SignalsHeld held;
        if (::rename(incoming.c_str(), (root / "releases" / name).c_str()) != 0)
            trouble = "cannot name the release: " + systemError();
        else {
            flushFolder(root / "releases");
            trouble = switchCurrent(root, name);
            if (!trouble.empty()) {
                std::error_code error;
                fs::remove_all(root / "releases" / name, error);
            }
        }
    }
    if (!trouble.empty()) {
        std::error_code error;
        fs::remove_all(incoming, error);
        errors << "roadkiosk-tool publish: " << trouble << "; nothing was published, the live release stays\n";
        return 1;
    }

    // Keep the newest releases; the current one is the newest.
    const std::vector<std::string> releases = releasesIn(root);
    for (std::size_t i = 0; i + releasesKept < releases.size(); ++i) {
        std::error_code error;
        fs::remove_all(root / "releases" / releases[i], error);
        if (error)
            errors << "roadkiosk-tool publish: could not remove the old release " << releases[i] << ": "
                   << error.message() << "\n";
    }
    out << "published release " << name << " in " << root.string() << " (" << report.count(Severity::Warning)
        << (report.count(Severity::Warning) == 1 ? " warning" : " warnings")
        << (errorCount > 0 ? ", " + std::to_string(errorCount) + " errors forced through" : std::string()) << ")\n";
    return 0;
}

int rollbackContent(const fs::path& contentRoot, std::ostream& out, std::ostream& errors)
{
    std::error_code error;
    if (!fs::is_directory(contentRoot / "releases", error)) {
        errors << "roadkiosk-tool rollback: no releases in " << contentRoot.string() << "\n";
        return 2;
    }
    const ContentLock lock(contentRoot, errors);
    if (!lock.trouble().empty()) {
        errors << "roadkiosk-tool rollback: " << lock.trouble() << "\n";
        return 1;
    }
    const std::vector<std::string> releases = releasesIn(contentRoot);
    const std::optional<std::string> current = currentRelease(contentRoot);
    const auto at = current ? std::find(releases.begin(), releases.end(), *current) : releases.end();
    if (at == releases.end()) {
        errors << "roadkiosk-tool rollback: no release is current in " << contentRoot.string() << "\n";
        return 1;
    }
    if (at == releases.begin()) {
        errors << "roadkiosk-tool rollback: " << *current << " is the oldest release kept; there is none before it\n";
        return 1;
    }
    const std::string previous = *(at - 1);
    if (std::string trouble = switchCurrent(contentRoot, previous); !trouble.empty()) {
        errors << "roadkiosk-tool rollback: " << trouble << "\n";
        return 1;
    }
    out << "current release: " << previous << " (was " << *current << ")\n";
    return 0;
}

int contentStatus(const fs::path& contentRoot, std::ostream& out, std::ostream& errors)
{
    const std::optional<std::string> current = currentRelease(contentRoot);
    std::error_code error;
    if (!current || !fs::is_directory(contentRoot / "releases" / *current, error)) {
        errors << "roadkiosk-tool status: no release is published in " << contentRoot.string() << "\n";
        return 1;
    }
    const fs::path release = contentRoot / "releases" / *current;
    const std::string notes = readAll(release / releaseNotes);
    out << "current release: " << *current << "\n"
        << "published: " << noteOf(notes, "published") << " by " << noteOf(notes, "by") << " from "
        << noteOf(notes, "from") << "\n"
        << "check: " << noteOf(notes, "check") << (noteOf(notes, "forced") == "yes" ? " (published with --force)" : "")
        << "\n";
    std::istringstream findings(readAll(release / releaseCheck));
    for (std::string line; std::getline(findings, line);)
        if (line.rfind("error", 0) == 0 || line.rfind("warning", 0) == 0)
            out << "  " << line << "\n";
    out << "releases:";
    for (const std::string& name : releasesIn(contentRoot))
        out << " " << name << (name == *current ? " (current)" : "");
    out << "\n";
    return 0;
}

} // namespace roadkiosk
