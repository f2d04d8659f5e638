/*
 * Reads a file whole into a string: the path is checked, opened, checked again through the
 * descriptor, and read to its end. Each return after a successful open closes the descriptor
 * first, and a failure gives no value rather than part of the content.
 */
#include "stage/RegularFileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace roadkiosk {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return std::nullopt;
    // Without O_NONBLOCK a pipe swapped in after the check would block this thread in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat opened {};
    // The path may name something else by now; only the descriptor tells what was really opened.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size is only a hint for the reservation; the loop below decides the length.
    if (opened.st_size > 0)
        content.reserve(std::min<std::size_t>(static_cast<std::size_t>(opened.st_size), limit + 1));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
        // Counted on the bytes read, since a file can grow meanwhile: exactly limit bytes pass,
        // one more is refused.
        if (content.size() > limit) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

} // namespace roadkiosk
