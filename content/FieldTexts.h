#pragma once

#include <string_view>

namespace roadkiosk {

// The text fields of the shown screen. Gives false for a field that is not on the screen.
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual bool setFieldText(std::string_view fieldId, std::string_view text) = 0;
};

} // namespace roadkiosk
