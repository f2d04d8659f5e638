/*
 * Turns a visit record into lines of text and back, and moves that text to and from a file in a
 * folder the caller holds open as a descriptor. Writing formats the record, fills a second file
 * and renames it into place; reading takes in a bounded number of bytes and leaves the verdict on
 * them to the parser. Both directions go through the `screenFamilies` table, whose index is also
 * the index into `visits`, so a family's written name ties its count to its slot. Nothing is held
 * between calls, and the folder descriptor stays the caller's to close.
 */
#include "app/VisitRecord.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace roadkiosk {

namespace {

constexpr std::string_view heading = "roadkiosk visit record 1";
constexpr const char* newRecordFile = "visits.new";

// Digits only, no sign, no leading blank: the record is written so and read no other way.
template <typename Number>
std::optional<Number> number(std::string_view text)
{
    // Nineteen digits always fit an unsigned 64-bit count; for the signed time,
    // 9999999999999999999 passes here but is out of range for `from_chars`, which gives none.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::size_t> familyOfScene(std::string_view scene)
{
    for (std::size_t i = 0; i < screenFamilies.size(); ++i)
        if (screenFamilies[i].first == scene)
            return i;
    return std::nullopt;
}

std::string visitRecordText(const VisitRecord& record)
{
    // Appended piece by piece: GCC 12 at -O3 takes `" " + std::to_string(...)` for an overlapping copy.
    std::string text(heading);
    text += "\nlast-touch ";
    text += std::to_string(record.lastTouch);
    text += '\n';
    for (std::size_t i = 0; i < screenFamilies.size(); ++i) {
        text += "visits ";
        text += screenFamilies[i].second;
        text += ' ';
        text += std::to_string(record.visits[i]);
        text += '\n';
    }
    return text;
}

std::optional<VisitRecord> parseVisitRecord(std::string_view text)
{
    // The final newline is required so that each `find` below succeeds: without it `end` could be
    // `npos`, and `end + 1` would wrap to 0 and remove nothing.
    if (text.size() > visitRecordLargest || text.empty() || text.back() != '\n')
        return std::nullopt;
    VisitRecord record;
    bool headed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!headed) {
            if (line != heading)
                return std::nullopt;
            headed = true;
            continue;
        }
        if (line.starts_with("last-touch ")) {
            const auto when = number<std::int64_t>(line.substr(11));
            if (!when)
                return std::nullopt;
            record.lastTouch = *when;
            continue;
        }
        if (!line.starts_with("visits "))
            return std::nullopt;
        // For "visits main-menu 12", `rest` is "main-menu 12", the family "main-menu" and the
        // count 12.
        const std::string_view rest = line.substr(7);
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        const std::string_view family = rest.substr(0, space);
        const auto count = number<std::uint64_t>(rest.substr(space + 1));
        std::size_t i = 0;
        while (i < screenFamilies.size() && screenFamilies[i].second != family)
            ++i;
        if (!count || i == screenFamilies.size())
            return std::nullopt;
        // A family with no line keeps its zero; one named twice keeps the later count.
        record.visits[i] = *count;
    }
    if (!headed)
        return std::nullopt;
    return record;
}

std::optional<VisitRecord> readVisitRecord(int folder)
{
    // `O_NONBLOCK` keeps the open from waiting on a fifo that has no writer; the `fstat` below
    // then turns away anything but a regular file.
    const int fd = ::openat(folder, visitRecordFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat seen {};
    std::string text;
    if (::fstat(fd, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_size > 0 &&
        static_cast<std::size_t>(seen.st_size) <= visitRecordLargest) {
        // One byte over the limit, so that a file that grew after `fstat` reads as 4097 bytes and
        // the parser refuses it.
        text.resize(visitRecordLargest + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t part = ::read(fd, text.data() + got, text.size() - got);
            if (part < 0 && errno == EINTR)
                continue;
            if (part <= 0)
                break;
            got += static_cast<std::size_t>(part);
        }
        text.resize(got);
    }
    ::close(fd);
    // A file passed over above leaves `text` empty, which parses to none.
    return parseVisitRecord(text);
}

bool writeVisitRecord(int folder, const VisitRecord& record)
{
    ::unlinkat(folder, newRecordFile, 0); // a link or a leftover of a kiosk killed while writing
    const int fd = ::openat(folder, newRecordFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string text = visitRecordText(record);
    // The mode given to `openat` is narrowed by the umask; this sets it exactly.
    bool written = ::fchmod(fd, 0644) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        if (written)
            done += static_cast<std::size_t>(put);
    }
    // `close` stands first so that the descriptor is released even after a failed write, and its
    // own error counts as a failure too.
    written = ::close(fd) == 0 && written;
    if (!written || ::renameat(folder, newRecordFile, folder, visitRecordFile) != 0) {
        ::unlinkat(folder, newRecordFile, 0);
        return false;
    }
    return true;
}

} // namespace roadkiosk
