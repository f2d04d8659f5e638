/*
 * Decides in which role the caller acts on the store and starts this same program again as the
 * store's side in that role. The role comes first: callerOf gives either a Caller or the text that
 * explains a refusal. startStoreSide then forks, and the child goes through sudo, drops from root,
 * or runs the program directly. The parent gets the child's pid, which runAndWait turns into an
 * exit code.
 */
#include "tools/roadkiosk-tool/StoreUsers.h"

#include "tools/roadkiosk-tool/ContentStore.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace roadkiosk {

std::string userName()
{
    if (const passwd* user = ::getpwuid(::getuid()))
        return user->pw_name;
    return "uid " + std::to_string(::getuid());
}

// Gives the child's own exit code, 1 when it ended without exiting, as by a signal, and 2 when it
// cannot be waited for. A wait interrupted by a signal is taken up again.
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

namespace {

std::string thisProgram()
{
    char path[PATH_MAX + 1];
    // readlink writes no terminating zero, so the string is built from the length it returns. A
    // failure gives an empty path.
    const ssize_t length = ::readlink("/proc/self/exe", path, PATH_MAX);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

std::optional<gid_t> publishersGid()
{
    if (const group* found = ::getgrnam(publishersGroupName))
        return found->gr_gid;
    return std::nullopt;
}

// Asks about the groups this process holds, not those the group database lists; the two differ for
// a login that began before the user was added.
bool inPublishersNow()
{
    const auto gid = publishersGid();
    if (!gid)
        return false;
    if (::getegid() == *gid)
        return true;
    // The first call only asks for the number of groups. The extra element keeps the vector from
    // being empty, since a size of 0 would make the second call count again instead of filling it.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)) + 1);
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), *gid) != groups.begin() + std::max(count, 0);
}

} // namespace

pid_t startStoreSide(Caller caller, const std::vector<std::string>& verb, int in, std::ostream& errors)
{
    const std::string program = thisProgram();
    std::vector<std::string> arguments;
    if (caller == Caller::Member)
        arguments = {"sudo", "-n", "-u", storeUserName};
    arguments.push_back(program);
    arguments.insert(arguments.end(), verb.begin(), verb.end());
    // These pointers reach into the strings of arguments, which must stay unchanged until exec.
    // For a member the list reads sudo, -n, -u, the store's user, this program, then the verb; -n
    // makes sudo fail rather than ask for a password.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        errors << "roadkiosk-tool: cannot start the store's side: " << systemError() << "\n";
        return -1;
    }
    if (child == 0) {
        // When in is already 0 it must stay open: dup2 would do nothing and the close would take
        // away standard input.
        if (in >= 0 && in != 0) {
            ::dup2(in, 0);
            ::close(in);
        }
        // Only the child gives up root; the parent keeps its rights. A child that cannot change
        // user ends before the store's side is run.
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

// The order decides: a trial needs no special user, so it is settled before any identity is looked
// at, and root is named as such before the group is asked about. A string in the result is the
// reason for refusing.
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
    // The database is read only after the process was found to lack the group. Being listed there
    // thus means the login is older than the membership, and a new login is the remedy; otherwise
    // an administrator has to add the user.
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
    // The entry belongs to the C library and may be overwritten by a later lookup, so what is
    // needed is copied first.
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const std::string home = user->pw_dir ? user->pw_dir : "/";
    // The user id goes last, because without root the process could no longer change its groups.
    // Setting the real, effective and saved ids together leaves no old id to return to.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
        return std::string("cannot become ") + storeUserName + ": " + systemError();
    // This call is meant to fail; its success would show that root was not given up for good.
    if (::setuid(0) == 0)
        return std::string("could become root again after becoming ") + storeUserName;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("USER", storeUserName, 1);
    ::setenv("LOGNAME", storeUserName, 1);
    return {};
}

} // namespace roadkiosk
