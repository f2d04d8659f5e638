#pragma once

#include "content/RequestId.h"

#include <string>
#include <string_view>

namespace roadkiosk {

// Reads a whole file in the background. The content arrives later as one fileRead event on the
// interface thread; a file that cannot be read never arrives.
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual void readFile(RequestId request, std::string_view relativePath) = 0;
};

} // namespace roadkiosk
