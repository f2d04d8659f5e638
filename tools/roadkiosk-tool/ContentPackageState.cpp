/*
 * Runs dpkg-query in a child process for the package roadkiosk-content and reduces its answer to a
 * version and one state letter, or to nothing. Both public functions start a fresh query and keep
 * nothing between calls. A package that is not installed and a query that could not be run give
 * the same empty result, so callers cannot tell the two apart.
 */
#include "tools/roadkiosk-tool/ContentPackageState.h"

#include "tools/roadkiosk-tool/ContentStore.h"
#include "tools/roadkiosk-tool/StoreUsers.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace roadkiosk {

namespace {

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
    // Reads to the end before waiting for the child, so the child cannot block on a full pipe.
    // After a failed fork no write end is left open, and the first read gives 0.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() > 4096)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    // A failed fork is tested first, so -1 never reaches runAndWait. An exec that failed arrives
    // here as status 127.
    if (child < 0 || runAndWait(child) != 0)
        return std::nullopt;
    const std::size_t tab = text.find('\t');
    // For "2024.3\tii \n" the tab is at 6 and the second state letter at 8; a text too short to
    // hold that letter is refused.
    if (tab == std::string::npos || tab + 2 >= text.size())
        return std::nullopt;
    const char state = text[tab + 2];
    if (state == 'n' || state == 'c' || state == ' ')
        return std::nullopt; // not installed, or only its configuration left
    return ContentPackageState{oneLine(text.substr(0, tab)), state};
}

} // namespace

std::string failedContentPackage()
{
    const auto package = queryContentPackage();
    // Every installed state but 'i' counts as failed here, including 'U' and 't'.
    if (!package || !package->failed())
        return {};
    return "roadkiosk-content " + package->version + " is " + dpkgState(package->state);
}

std::string ContentPackageState::stateName() const { return state == 'i' ? "configured" : dpkgState(state); }

bool ContentPackageState::failed() const { return state != 'i'; }

std::optional<ContentPackageState> contentPackageState() { return queryContentPackage(); }

} // namespace roadkiosk
