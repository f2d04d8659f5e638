/*
 * Carries a content folder over a pipe as a run of records and rebuilds it on the other end. The
 * writer sends a header, then one record per folder or file, then an end mark; numbers are eight
 * bytes, highest first, and texts are a length followed by their bytes. The reader must call
 * readStreamHeader before receiveContentStream, since both consume the same descriptor in order
 * and nothing in the stream can be read again. Each side reports trouble as a text, empty for
 * success, and both give up early once interrupted() turns true.
 */
#include "tools/roadkiosk-tool/ContentReleaseStream.h"

#include "tools/roadkiosk-tool/Descriptor.h"

#include "tools/roadkiosk-tool/ContentRelease.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace roadkiosk {

namespace {

constexpr char magic[] = "roadkiosk-content-stream 1\n";
// These limits hold on the reading side, where a longer text or path or a deeper one ends the
// transfer. The writer applies only longestText, to the message of an abort, so a header text over
// 4096 bytes is sent as it is and refused by the reader.
constexpr std::size_t longestPath = 4096;
constexpr std::size_t longestName = 255;
constexpr std::size_t deepestPath = 40;
constexpr std::size_t longestText = 4096;
constexpr std::size_t block = 1 << 20;

bool writeAll(int out, const char* data, std::size_t size)
{
    // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
    // stopped. A signal that is not an interruption just repeats the write. On false, errno is
    // still that of the failed write, and callers read it at once for their message.
    while (size > 0) {
        const ssize_t put = ::write(out, data, size);
        if (put < 0 && errno == EINTR && !interrupted())
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// 0: all of it, 1: the stream ended first, -1: an error (errno)
int readAll(int in, char* data, std::size_t size)
{
    while (size > 0) {
        // Looked at before each read, so a transfer in many small pieces also stops soon. EINTR is
        // set by hand because callers build their text from errno.
        if (interrupted()) {
            errno = EINTR;
            return -1;
        }
        const ssize_t got = ::read(in, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // The end of the stream gives 1 even when some of the bytes had arrived, so a cut record
        // is not taken for a whole one. A size of 0 never gets here: the loop is skipped and an
        // empty text or file counts as complete.
        if (got == 0)
            return 1;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return 0;
}

void putNumber(std::string& to, std::uint64_t number)
{
    // Highest byte first, whatever the machine's own order: 258 becomes six zero bytes, then 1,
    // then 2. getNumber builds it back in the same order.
    for (int shift = 56; shift >= 0; shift -= 8)
        to.push_back(static_cast<char>((number >> shift) & 0xFF));
}

void putText(std::string& to, const std::string& text)
{
    putNumber(to, text.size());
    to += text;
}

std::string describe(int result, const char* what)
{
    // Takes the non-zero results of readAll. For -1 it reads errno, so it has to be called before
    // anything else can change it.
    if (result == 1)
        return std::string("the content stream ended in the middle of ") + what;
    return std::string("cannot read the content stream: ") + std::strerror(errno);
}

bool getNumber(int in, std::uint64_t& number, std::string& trouble, const char* what)
{
    unsigned char bytes[8];
    if (const int result = readAll(in, reinterpret_cast<char*>(bytes), sizeof bytes); result != 0) {
        trouble = describe(result, what);
        return false;
    }
    number = 0;
    // Each step moves what is there up by one byte and adds the next: the last two bytes 1 and 2
    // give 1 * 256 + 2 = 258.
    for (unsigned char byte : bytes)
        number = (number << 8) | byte;
    return true;
}

bool getText(int in, std::string& text, std::size_t longest, std::string& trouble, const char* what)
{
    std::uint64_t size = 0;
    if (!getNumber(in, size, trouble, what))
        return false;
    // The length comes from the other side, so it is held against the limit before any memory is
    // set aside for it. Without this a few bytes in the stream could ask for a text of any size.
    if (size > longest) {
        trouble = std::string("the content stream holds a ") + what + " too long to be one";
        return false;
    }
    text.assign(size, '\0');
    if (const int result = readAll(in, text.data(), text.size()); result != 0) {
        trouble = describe(result, what);
        return false;
    }
    return true;
}

// A name a release may hold: inside one of the four folders, no step up, no empty or odd name.
bool acceptable(const std::string& path)
{
    if (path.empty() || path.size() > longestPath || path.find('\0') != std::string::npos)
        return false;
    std::vector<std::string> names;
    // Cuts at every slash and keeps empty pieces, so a doubled, leading or trailing slash shows up
    // as an empty name and is refused below: "a//b" gives "a", "" and "b".
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (names.size() > deepestPath)
        return false;
    // The first name must equal a content folder's name in full. The folder's name alone passes
    // too, as its own D record needs it to.
    if (std::none_of(std::begin(contentFolderNames), std::end(contentFolderNames),
                     [&](const char* folder) { return names.front() == folder; }))
        return false;
    return std::all_of(names.begin(), names.end(), [](const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.size() <= longestName;
    });
}

std::string parentOf(const std::string& path)
{
    // For "a/b/c" this gives "a/b" and leafOf gives "c". With no slash the parent is empty, which
    // receiveContentStream takes as the release folder itself.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A used-up quota counts as a full disk, so either one sets noSpace in the outcome.
bool full(int number) { return number == ENOSPC || number == EDQUOT; }

} // namespace

std::string writeContentStream(int out, const ContentListing& listing, const StreamHeader& header)
{
    std::string head(magic);
    putText(head, header.source);
    putText(head, header.by);
    putNumber(head, header.bytes);
    putNumber(head, header.entries);
    if (!writeAll(out, head.data(), head.size()))
        return std::string("the store's side stopped reading: ") + std::strerror(errno);
    // One descriptor for each base, in the listing's order, because entry.base is used below as an
    // index into this vector.
    std::vector<int> bases;
    for (std::size_t base = 0; base < listing.bases.size(); ++base)
        bases.push_back(openListedBase(listing, base));
    // Closes the bases on every way out of the method, of which there are many; a base that could
    // not be opened is negative and is passed over.
    struct Closed {
        std::vector<int>& fds;
        ~Closed()
        {
            for (int fd : fds)
                if (fd >= 0)
                    ::close(fd);
        }
    } closed{bases};
    auto abort = [&](const std::string& trouble) {
        // The message is cut to longestText because the reader refuses a longer one. Whether the
        // write succeeds is not looked at: the trouble is already known and is returned either
        // way.
        std::string record("A");
        putText(record, trouble.substr(0, longestText));
        writeAll(out, record.data(), record.size());
        return trouble;
    };
    if (bases.empty() || bases.front() < 0)
        return abort(errno == EXDEV ? std::string("the content folder was replaced while it was read")
                                    : "cannot read the content folder: " + std::string(std::strerror(errno)));
    std::vector<char> buffer(block);
    for (const ContentEntry& entry : listing.entries) {
        if (interrupted())
            return abort("interrupted");
        std::string record(entry.folder ? "D" : "F");
        putText(record, entry.path);
        if (entry.folder) {
            if (!writeAll(out, record.data(), record.size()))
                return std::string("the store's side stopped reading: ") + std::strerror(errno);
            continue;
        }
        // O_NONBLOCK keeps the open from hanging if the name has become a FIFO since the listing
        // was made; the fstat below then turns away whatever is not a plain file.
        const Descriptor file(openBeneath(bases.at(entry.base), entry.source, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (file.get() < 0)
            return abort("cannot read " + entry.path + ": " + std::strerror(errno));
        if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
            return abort(entry.path + " is no longer a plain file");
        // The size is taken from the open file, not from the listing, so it belongs to the very
        // file that is read next. The record goes out only now, so when the open fails the abort
        // still comes where the reader expects an entry.
        const auto size = static_cast<std::uint64_t>(opened.st_size);
        putNumber(record, size);
        if (!writeAll(out, record.data(), record.size()))
            return std::string("the store's side stopped reading: ") + std::strerror(errno);
        // Exactly the size announced: a file that shrinks meanwhile ends the stream as broken.
        for (std::uint64_t left = size; left > 0;) {
            if (interrupted())
                return abort("interrupted");
            // Asks for no more than is left, so a file that grows meanwhile is sent up to the
            // announced size and the next record starts where the reader looks for it.
            const ssize_t got = ::read(file.get(), buffer.data(), std::min<std::uint64_t>(left, buffer.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return abort(got < 0 ? "cannot read " + entry.path + ": " + std::strerror(errno)
                                     : entry.path + " became shorter while it was read");
            if (!writeAll(out, buffer.data(), static_cast<std::size_t>(got)))
                return std::string("the store's side stopped reading: ") + std::strerror(errno);
            left -= static_cast<std::uint64_t>(got);
        }
    }
    // Without this mark the reader cannot tell a finished stream from a cut one, and reports the
    // end of input as trouble.
    if (!writeAll(out, "E", 1))
        return std::string("the store's side stopped reading: ") + std::strerror(errno);
    return {};
}

std::string readStreamHeader(int in, StreamHeader& header)
{
    // One less than the array, since the closing zero of the literal is not sent.
    char start[sizeof magic - 1];
    if (const int result = readAll(in, start, sizeof start); result != 0)
        return result == 1 ? "no content stream on standard input" : describe(result, "the header");
    if (std::memcmp(start, magic, sizeof start) != 0)
        return "standard input holds no content stream (roadkiosk-tool publish DIR makes one)";
    std::string trouble;
    // The fields are read in the order writeContentStream puts them, and the first failure stops
    // the rest. The two numbers are handed to the caller; receiveContentStream does not compare
    // them with what arrives.
    if (!getText(in, header.source, longestText, trouble, "the source") ||
        !getText(in, header.by, longestText, trouble, "the publisher's name") ||
        !getNumber(in, header.bytes, trouble, "the header") || !getNumber(in, header.entries, trouble, "the header"))
        return trouble;
    return {};
}

StreamOutcome receiveContentStream(int in, int into, const std::function<void(std::uint64_t)>& received)
{
    StreamOutcome outcome;
    std::vector<std::string> folders;
    std::vector<char> buffer(block);
    std::uint64_t bytes = 0;
    // Without a number the failure is not one of space. Calls that write, make or flush pass errno
    // on so that noSpace can be set.
    auto fail = [&](std::string trouble, int number = 0) {
        outcome.trouble = std::move(trouble);
        outcome.noSpace = full(number);
        return outcome;
    };
    for (;;) {
        char kind = 0;
        if (const int result = readAll(in, &kind, 1); result != 0)
            return fail(describe(result, "an entry"));
        if (kind == 'E')
            break;
        std::string text;
        if (kind == 'A') {
            if (!getText(in, text, longestText, outcome.trouble, "the publisher's message"))
                return outcome;
            return fail(text);
        }
        if (kind != 'D' && kind != 'F')
            return fail("the content stream is broken (an entry of no known kind)");
        if (!getText(in, text, longestPath, outcome.trouble, "a name"))
            return outcome;
        if (!acceptable(text))
            return fail("the content stream names a place a release may not hold: " + text);
        // The parent is opened afresh from `into` for each entry, so a folder's record must come
        // before those of its contents. Work then goes through the descriptor and the leaf alone.
        const std::string parent = parentOf(text);
        const Descriptor folder(parent.empty() ? ::dup(into)
                                               : openBeneath(into, parent, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return fail("the content stream names " + text + " before its folder");
        const std::string leaf = leafOf(text);
        if (kind == 'D') {
            // A folder that is already there is accepted, so a repeated record does no harm.
            // Should the name belong to something else, opening it as a folder at the end fails.
            if (::mkdirat(folder.get(), leaf.c_str(), 0755) != 0 && errno != EEXIST)
                return fail("cannot make " + text + ": " + std::strerror(errno), errno);
            folders.push_back(text);
            continue;
        }
        std::uint64_t size = 0;
        if (!getNumber(in, size, outcome.trouble, "a file's size"))
            return outcome;
        // O_EXCL makes a file named twice an error instead of letting the second overwrite the
        // first.
        const Descriptor file(::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                       0644));
        if (file.get() < 0)
            return fail("cannot write " + text + ": " + std::strerror(errno), errno);
        for (std::uint64_t left = size; left > 0;) {
            const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
            if (const int result = readAll(in, buffer.data(), part); result != 0)
                return fail(result == 1 ? "the content stream ended in the middle of " + text
                                        : (interrupted() ? std::string("interrupted") : describe(result, "a file")));
            if (!writeAll(file.get(), buffer.data(), part))
                return fail("cannot write " + text + ": " + std::strerror(errno), errno);
            left -= part;
            bytes += part;
            received(bytes);
        }
        // The mode given to openat is narrowed by the process's umask, so it is set again
        // outright; the folders get the same at the end.
        if (::fchmod(file.get(), 0644) != 0)
            return fail("cannot set the mode of " + text + ": " + std::strerror(errno));
        if (::fsync(file.get()) != 0)
            return fail("cannot flush " + text + " to disk: " + std::strerror(errno), errno);
    }
    // The folders last, the deepest first, so that every name is on disk before the release is.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // A path inside a folder is longer than the folder's own, so sorting by length puts "a/b/c"
    // before "a/b" and "a/b" before "a".
    for (const std::string& name : folders) {
        const Descriptor folder(openBeneath(into, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0 || ::fchmod(folder.get(), 0755) != 0 || ::fsync(folder.get()) != 0)
            return fail("cannot flush " + name + " to disk: " + std::strerror(errno), errno);
    }
    if (::fsync(into) != 0)
        return fail(std::string("cannot flush the release to disk: ") + std::strerror(errno), errno);
    return outcome;
}

} // namespace roadkiosk
