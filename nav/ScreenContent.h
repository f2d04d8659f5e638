#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace roadkiosk {

// One entry of a list handed to screen content: named texts ("id", "caption" ...).
using ContentRecord = std::map<std::string, std::string, std::less<>>;

// A value handed to a position's screen content when it is instantiated.
struct ContentProperty {
    std::string name;
    std::variant<std::string, int, std::vector<std::string>, std::vector<ContentRecord>> value;

    friend bool operator==(const ContentProperty&, const ContentProperty&) = default;
};

// Which component of the screen content a position shows, with its row's values.
struct ScreenContent {
    std::string component;
    std::vector<ContentProperty> properties;

    friend bool operator==(const ScreenContent&, const ScreenContent&) = default;
};

// Where the screen content is shown.
class ContentDisplay {
public:
    virtual ~ContentDisplay() = default;
    // Destroys the shown content, its controls with it, and instantiates the new one afresh.
    virtual void showContent(const ScreenContent& content) = 0;
    // Applies the accessibility settings the screen content attaches to this field.
    virtual void applyAccessibilitySettings(std::string_view fieldId) = 0;
    // A content the timeline holds, told in its order before anything is shown, so that a display
    // making screens ahead can make them with the values they will likely be shown with.
    virtual void contentAhead(const ScreenContent& /*content*/) {}
};

} // namespace roadkiosk
