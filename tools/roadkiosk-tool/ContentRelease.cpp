// The verbs on the store: publish (the caller's side and the store's), rollback, status, and the
// live release for the metrics.
#include "tools/roadkiosk-tool/ContentRelease.h"

#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentCheck.h"
#include "tools/roadkiosk-tool/ContentCopy.h"
#include "tools/roadkiosk-tool/ContentFolderWalk.h"
#include "tools/roadkiosk-tool/ContentReleaseStream.h"
#include "tools/roadkiosk-tool/ContentStore.h"
#include "tools/roadkiosk-tool/StoreUsers.h"

#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <vector>

namespace roadkiosk {

namespace fs = std::filesystem;

// The caller's half of a publish: it lists the folder with the caller's own rights, starts the
// store's side as a child and streams the listing to it through a pipe. Once the child runs, its
// exit status is the result. Before that, 2 means the publish could not be started and 1 that the
// folder was refused.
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
    // "-" stands where the folder would, as the content comes through the pipe. A forced trial on
    // /tmp/s gives: publish - --force --content-root /tmp/s.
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
    // Both ends from pipe2 close on exec; F_DUPFD makes a copy that does not, numbered 3 or above
    // to stay clear of the standard streams. The write end keeps its flag, because a child holding
    // it open would never see the end of its own input.
    const int readEnd = ::fcntl(pipeEnds[0], F_DUPFD, 3); // kept open across exec in the child only
    ::close(pipeEnds[0]);
    const pid_t child = startStoreSide(std::get<Caller>(caller), verb, readEnd, errors);
    ::close(readEnd);
    if (child < 0) {
        ::close(pipeEnds[1]);
        return 2;
    }
    // With SIGPIPE at its default, a store's side that exits early would kill this process in
    // mid-write, before its status is collected. Ignored, the signal turns into a failed write. It
    // is set only after the child has started, since an ignored signal stays ignored across exec.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before);
    StreamHeader header;
    // The header carries the totals of the listing and who is publishing. The name is only a
    // claim, which receiveContent replaces when sudo names the caller.
    header.source = request.source.empty() ? listing.bases.front() : request.source;
    header.by = userName();
    header.bytes = listing.bytes;
    header.entries = listing.entries.size();
    // Whatever stops the stream, the store's side says: a fault of this side's reading reaches it
    // as an abort, and a store's side that stopped reading has said why.
    writeContentStream(pipeEnds[1], listing, header);
    ::close(pipeEnds[1]);
    // The write end must be closed before this wait, or a child reading to the end of the stream
    // would wait for more while this side waits for it.
    const int status = runAndWait(child);
    sigaction(SIGPIPE, &before, nullptr);
    return status;
}

// The store's half of a publish: it stages the stream under a temporary name, checks that copy,
// adds the notes, and only then renames it and switches the current release. Up to the switch the
// live release is untouched, and each failure after staging has begun removes the copy. It gives 2
// when the store, the stream or the layout cannot be used, and 1 when the publish is refused or
// fails later.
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
    // The header has been read already, so a bad stream is turned away without waiting for the
    // lock. The lock is held until the function returns and so covers the pruning too.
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
    // This belongs under the lock: incoming folders are made with it held, so none found here is
    // the work of a publish still running.
    removeLeftovers(store);
    const std::vector<std::string> history = historyStack(store);

    const std::string name = newReleaseName(store, history);
    // The staged copy lies in the same releases folder as the finished one, so going live takes a
    // rename and no second copy.
    const std::string incoming = incomingPrefix + name;
    // Valid only until the rename, because it removes the tree by its incoming name. Callers build
    // their message before the call, so systemError() is read before the removal can change errno.
    auto giveUp = [&](const std::string& trouble) {
        removeTree(store.releases.get(), incoming);
        errors << said << trouble << "; nothing was published, the live release stays\n";
        return 1;
    };
    auto stagedCopy = stageCopy(store, header, in, incoming);
    if (const std::string* trouble = std::get_if<std::string>(&stagedCopy))
        return giveUp(*trouble);
    const Descriptor& staged = std::get<Descriptor>(stagedCopy);

    // The gate, on the staged copy: what it finds is what goes live.
    const fs::path stagedPath = store.path / "releases" / incoming;
    const std::optional<ScreenLayouts> layouts = request.layOut(stagedPath);
    if (!layouts) {
        removeTree(store.releases.get(), incoming);
        return 2;
    }
    // The gate gives either an exit status, which ends the publish, or a passage with the report
    // and the findings. A passage may still contain errors when the publish is forced.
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

    // These "key: value" lines are read back with noteOf by contentStatus and liveRelease, so keys
    // and wording must stay in step with them. The source and the name come from outside and go
    // through oneLine, so that a line break in them cannot start a note of its own. "forced"
    // records whether errors were overridden: --force with no errors found writes "no".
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
        // O_EXCL and O_NOFOLLOW make the publish fail if the content already has a file or link of
        // this name, instead of writing into it. The fchmod is needed because the umask narrows
        // the mode given to openat: under 077 the file would be 0600.
        const Descriptor written(::openat(staged.get(), file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!written.valid() || !writeAll(written.get(), text) || ::fchmod(written.get(), 0644) != 0 ||
            ::fsync(written.get()) != 0)
            return giveUp(std::string("cannot write ") + file + " of the release: " + systemError());
    }
    // Flushes the folder's own entries, after the two files and before the rename, so that a crash
    // cannot leave a finished name on a folder that lacks them.
    if (::fsync(staged.get()) != 0)
        return giveUp("cannot flush the release to disk: " + systemError());
    // A Ctrl-C during the check is heard here, the last moment before anything changes.
    if (interrupted())
        return giveUp("interrupted");
    {
        // Rename, switch and journal belong together: a signal between them could leave a named
        // release that never became current, or a switch that was not recorded.
        const SignalsHeld held;
        if (::renameat(store.releases.get(), incoming.c_str(), store.releases.get(), name.c_str()) != 0)
            return giveUp("cannot name the release: " + systemError());
        ::fsync(store.releases.get());
        if (const std::string trouble = switchCurrent(store, name); !trouble.empty()) {
            // The folder has its final name by now, so giveUp would look for the wrong one.
            removeTree(store.releases.get(), name);
            errors << said << trouble << "; nothing was published, the live release stays\n";
            return 1;
        }
        journal(store, "published " + name, errors);
    }
    phase("switched");

    // Pruned as the store now stands.
    const auto now = openStore(request.store, true, false);
    // The fresh opening has its own variable because `store` refers into `opened` and is still
    // used below. If it fails, pruning is skipped and the publish still succeeds, since the
    // release is already live.
    if (const Store* published = std::get_if<Store>(&now))
        prune(*published, errors);
    phase("done");
    out << "published release " << name << " in " << store.path.string() << " ("
        << plural(report.count(Severity::Warning), "warning")
        << (errorCount > 0 ? ", " + std::to_string(errorCount) + " errors forced through" : std::string()) << ")\n";
    return 0;
}

// Makes the release before the current one in the history current again; it deletes no release
// that was published. A member hands the whole verb to a child, root turns into the store user
// within this process, and any other accepted caller goes straight on.
int rollbackContent(const StoreAddress& address, std::ostream& out, std::ostream& errors)
{
    const std::string said = "roadkiosk-tool rollback: ";
    const auto caller = callerOf(address);
    if (const std::string* trouble = std::get_if<std::string>(&caller)) {
        errors << said << *trouble << "\n";
        return 2;
    }
    if (std::get<Caller>(caller) == Caller::Member) {
        // Rollback has no content to stream, hence -1 in place of a descriptor.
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
    // A store can open without a releases folder, so this is settled before the lock is taken.
    if (!std::get<Store>(opened).releases.valid()) {
        errors << said << "no releases in " << address.root.string() << "\n";
        return 2;
    }
    const StoreLock lock(std::get<Store>(opened), errors);
    if (!lock.trouble().empty()) {
        errors << said << lock.trouble() << "\n";
        return 1;
    }
    // Opened again under the lock, because a publish or rollback may have switched the current
    // release during the wait.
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
    // The last entry stands for the current release and the one before it is the target: with A,
    // B, C the size is 3 and index 1 gives B. The size test above keeps the index from going below
    // zero.
    const std::string previous = stack[stack.size() - 2];
    {
        const SignalsHeld held;
        if (std::string trouble = switchCurrent(store, previous); !trouble.empty()) {
            errors << said << trouble << "\n";
            return 1;
        }
        journal(store, "rolled back to " + previous, errors);
    }
    // `store` was read before the switch, so its current release is still the one just left.
    out << "current release: " << previous << " (was " << *store.current << ")\n";
    return 0;
}

// Only reads, and takes no lock. It gives 0 when a release is current, even if the content package
// failed, 1 when none is, and 2 when the store cannot be opened.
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
    // A trial store is separate from the installed package, so dpkg is not asked about it. The
    // answer is fetched before the test for a current release because both outcomes report it.
    const std::string failed = address.trial ? std::string() : failedContentPackage();
    if (!store.current) {
        errors << said << "no release is published in " << address.root.string() << "\n";
        if (!failed.empty())
            out << "content package: " << failed << ": its content did not go live\n";
        return 1;
    }
    // Notes and findings are both read through this one descriptor, so they describe the same
    // release.
    const Descriptor release(openBeneath(store.releases.get(), *store.current, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string notes = readSmallFile(release.get(), releaseNotes);
    out << "current release: " << *store.current << "\n"
        << "published: " << noteOf(notes, "published") << " by " << noteOf(notes, "by") << " from "
        << noteOf(notes, "from") << "\n"
        << "check: " << noteOf(notes, "check") << (noteOf(notes, "forced") == "yes" ? " (published with --force)" : "")
        << "\n";
    std::istringstream findings(readSmallFile(release.get(), releaseCheck, 16 << 20));
    // rfind with position 0 tests only the start of the line, so "error   menu: ..." is shown
    // while info lines are left out.
    for (std::string line; std::getline(findings, line);)
        if (line.rfind("error", 0) == 0 || line.rfind("warning", 0) == 0)
            out << "  " << oneLine(line) << "\n";
    out << "releases:";
    for (const std::string& name : store.names)
        out << " " << name << (name == *store.current ? " (current)" : "");
    out << "\n";
    const std::vector<std::string> stack = historyStack(store);
    // The same entry that rollbackContent picks, so the two must change together.
    out << "rollback goes to: " << (stack.size() >= 2 ? stack[stack.size() - 2] : std::string("none (no earlier release kept)"))
        << "\n";
    if (!failed.empty())
        out << "content package: " << failed << ": it failed to publish, and the current release above stayed live "
               "(sudo dpkg --configure -a tries it again)\n";
    return 0;
}

// Gives the live release as data for the metrics. It prints nothing and puts the reason for an
// empty result in `trouble`. Unlike contentStatus it does not change user, so it reads with the
// rights the process already has.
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
    // The words between the numbers are read into `comma` and dropped: "2", "errors,", "1",
    // "warnings,", "0" gives 2, 1 and 0. A missing or malformed note stops the reading there, and
    // the later counts keep their initial values.
    counts >> release.errors >> comma >> release.warnings >> comma >> release.infos;
    // Counts every release in the store's list, not only the live one.
    release.releasesKept = store.names.size();
    return release;
}

} // namespace roadkiosk
