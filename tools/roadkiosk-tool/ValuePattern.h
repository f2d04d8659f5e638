#pragma once

#include <QRegularExpression>

#include <string_view>

namespace roadkiosk {

// A pattern of the value forms, on values in UTF-8. Qt's PCRE2 matches without recursing over the
// value, so a value of any length is checked; `$` also matches before a final line break, so the
// forms write `\z` for the very end.
class ValuePattern {
public:
    // A pattern that does not parse matches nothing.
    explicit ValuePattern(std::string_view pattern);

    // The whole value is of the pattern.
    bool matchesWhole(std::string_view value) const;
    // Some part of the value is of the pattern.
    bool foundIn(std::string_view value) const;

private:
    QRegularExpression whole_;
    QRegularExpression anywhere_;
};

} // namespace roadkiosk
