#pragma once

#include "tools/roadkiosk-tool/ContentReleaseStream.h"
#include "tools/roadkiosk-tool/ContentStore.h"

#include <csignal>
#include <cstdint>
#include <string>
#include <variant>

// A release's copy: staged under a hidden name from the stream, removed tree by tree, and what
// an interruption stops or waits for.
namespace roadkiosk {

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
void phase(const char* name);

// Removing old releases may stop at Ctrl-C (the next publish finishes it); removing one's own
// staged copy always finishes, since the publish says that nothing of it is left.
enum class OnInterruption { Stop, Finish };

// Removes a folder and all it holds, through descriptors: a link inside is removed, never followed.
bool removeTree(int parent, const std::string& name, OnInterruption onInterruption = OnInterruption::Finish,
                int depth = 0);
std::uint64_t treeBytes(int parent, const std::string& name, int depth = 0);

// Takes the stream on `in` into releases/`incoming`, once it is seen to fit on the store's disk.
// Gives the staged folder, or what stopped it (the caller removes what was staged).
std::variant<Descriptor, std::string> stageCopy(const Store& store, const StreamHeader& header, int in,
                                                const std::string& incoming);

} // namespace roadkiosk
