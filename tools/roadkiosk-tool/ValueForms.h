#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace roadkiosk {

// The documented form of every value a screen shows, by element. Values are never converted by
// the kiosk, so a value in another form shows exactly as it is written.

struct FormHint {
    std::string_view found; // searched for in the value
    std::string_view says;
};

struct ValueForm {
    std::string_view pattern; // the whole value matches this
    std::string_view written; // how to write it, for the message
    std::array<FormHint, 4> hints{};
};

// The form of the values of an element; none for an element of no documented form.
const ValueForm* formOf(std::string_view element);

// Empty when the value is in its form; otherwise what is wrong with it, as far as a hint knows.
std::optional<std::string> formMismatch(const ValueForm& form, const std::string& value);

} // namespace roadkiosk
