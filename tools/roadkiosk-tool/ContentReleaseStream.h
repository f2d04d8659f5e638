#pragma once

#include "tools/roadkiosk-tool/ContentFolderWalk.h"

#include <cstdint>
#include <functional>
#include <string>

namespace roadkiosk {

// A content folder on its way from the one who publishes to the store's side, as a stream on a
// pipe: the store's side never opens a path the publisher names. The stream is a header, then
// each folder and file (folders first), then an end mark; a reader that fails sends an abort.

struct StreamHeader {
    std::string source;       // what the content came from, for status
    std::string by;           // who published it, as the publisher says (a sudo caller's own name wins)
    std::uint64_t bytes = 0;  // the files' bytes, for the disk-space estimate
    std::uint64_t entries = 0;
};

// Writes the header and the listed entries, reading each file beneath the listed folder with no
// link on the way. Gives an empty text, or why it stopped (after sending an abort).
std::string writeContentStream(int out, const ContentListing& listing, const StreamHeader& header);

struct StreamOutcome {
    std::string trouble; // empty when the whole stream arrived
    bool noSpace = false; // the disk (or the quota) was full
};

std::string readStreamHeader(int in, StreamHeader& header);

// Makes the stream's folders and files inside the folder `into` (every name checked: one of the
// four content folders first, no "..", no links made), each file flushed to disk, then every
// folder. `received` hears the bytes so far.
StreamOutcome receiveContentStream(int in, int into, const std::function<void(std::uint64_t)>& received);

} // namespace roadkiosk
