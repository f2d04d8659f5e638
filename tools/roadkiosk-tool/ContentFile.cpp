/*
 * Turns one name in the content folder into its bytes or into a sentence that says why there are
 * none. readContentFile sorts out the causes by file type and size before it reads, and goes to
 * the helpers only after a failure: one looks for the same name in other case, the other asks the
 * system for its reason. Exactly one of bytes and trouble is filled in.
 */
#include "tools/roadkiosk-tool/ContentFile.h"

#include "stage/RegularFileReading.h"
#include "tools/roadkiosk-tool/CheckTexts.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace roadkiosk {

namespace {

// The path with the case of the names that lie in the folder, when only the case differs.
std::optional<std::string> sameNameOtherCase(const std::filesystem::path& folder, const std::string& relative)
{
    // Goes down one name at a time, taking an exact match first and otherwise the first entry that
    // differs in case alone. For "FOTO/001A.JPG" in a folder that holds "FOTO/001a.jpg", the first
    // name is kept, the second replaced, and "FOTO/001a.jpg" returned.
    std::filesystem::path found = folder;
    std::filesystem::path shown;
    bool differs = false;
    for (const std::filesystem::path& part : std::filesystem::path(relative)) {
        std::error_code error;
        // symlink_status looks at the link itself, so a dangling link counts as a name that is
        // there.
        if (std::filesystem::symlink_status(found / part, error).type() != std::filesystem::file_type::not_found) {
            found /= part;
            shown /= part;
            continue;
        }
        std::optional<std::filesystem::path> match;
        for (std::filesystem::directory_iterator entry(found, error), end; !error && entry != end;
             entry.increment(error))
            if (entry->path().filename() != part &&
                sameIgnoringCase(entry->path().filename().string(), part.string())) {
                match = entry->path().filename();
                break;
            }
        if (!match)
            return std::nullopt;
        found /= *match;
        shown /= *match;
        differs = true;
    }
    // Every name matched exactly, so there is no other spelling to suggest.
    if (!differs)
        return std::nullopt;
    return shown.generic_string();
}

// Why a file the kiosk cannot open stays closed, in the system's words ("permission denied").
std::string whyUnreadable(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer should a pipe lie there by now. If the
    // open succeeds, there is no reason to give and the caller leaves out the brackets.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    std::string reason = std::generic_category().message(errno);
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

} // namespace

ContentFile readContentFile(const std::filesystem::path& folder, const std::string& relative, std::size_t limit)
{
    const std::filesystem::path path = folder / relative;
    std::error_code error;
    // status follows links, so a link whose target is missing also comes out as not_found;
    // symlink_status below tells it from a name that does not exist.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::error_code linkError;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, linkError))) {
            const std::filesystem::path target = std::filesystem::read_symlink(path, linkError);
            return {std::nullopt, "is a link to a missing file" +
                                      (linkError ? std::string() : " (" + validUtf8(target.string()) + ")")};
        }
        const auto other = sameNameOtherCase(folder, relative);
        return {std::nullopt,
                other ? "is missing (there is " + validUtf8(*other) + ": names must match in case)" : "is missing"};
    }
    if (error || status.type() == std::filesystem::file_type::none)
        return {std::nullopt, "cannot be read (" + (error ? error.message() : std::string("unknown trouble")) +
                                  "): the kiosk will not see it either"};
    if (status.type() == std::filesystem::file_type::directory)
        return {std::nullopt, "is a folder, not a file"};
    if (status.type() != std::filesystem::file_type::regular)
        return {std::nullopt, "is not a regular file"};
    // A caller can lower the limit but not raise it above readLimit.
    limit = std::min(limit, readLimit);
    // On failure file_size gives the largest possible number, which would pass for too large; the
    // test of error lets such a file go on to the read, which then reports the trouble.
    if (std::filesystem::file_size(path, error) > limit && !error)
        return {std::nullopt,
                "exceeds a fixed limit of the kiosk's reader: it is larger than " +
                    std::to_string(limit / (1024 * 1024)) + " MB, the most the kiosk reads of a file",
                true};
    std::optional<std::string> bytes = readRegularFile(path.string(), limit);
    if (!bytes) {
        const std::string reason = whyUnreadable(path);
        return {std::nullopt, reason.empty() ? "cannot be read" : "cannot be read (" + reason + ")"};
    }
    return {std::move(bytes), {}};
}

} // namespace roadkiosk
