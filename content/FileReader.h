#pragma once

#include "content/FieldBinding.h"
#include "content/RequestId.h"

#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// Reads a whole data file in the background and, there too, takes the bindings' values from it
// (readBoundValues): whatever a file holds, the interface thread gets only the values, later, as
// one fileRead event. A file that cannot be read never arrives.
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual void readFile(RequestId request, std::string_view relativePath, std::span<const FieldBinding> bindings) = 0;
};

} // namespace roadkiosk
