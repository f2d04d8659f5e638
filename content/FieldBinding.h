#pragma once

#include <cstddef>
#include <string>

namespace roadkiosk {

// Copies one value of a data file into one text field, by the record rule.
struct FieldBinding {
    std::string fieldId;
    std::string recordTag;
    std::string element;
    std::size_t recordIndex = 0;

    friend bool operator==(const FieldBinding&, const FieldBinding&) = default;
};

} // namespace roadkiosk
