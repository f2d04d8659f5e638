#include "tools/roadkiosk-tool/ValuePattern.h"

#include <QString>

namespace roadkiosk {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A match that PCRE2 gives up on (past its limits) counts as none.
bool matches(const QRegularExpression& pattern, std::string_view value)
{
    return pattern.isValid() && pattern.match(fromUtf8(value)).hasMatch();
}

} // namespace

ValuePattern::ValuePattern(std::string_view pattern)
    : whole_(QRegularExpression::anchoredPattern(fromUtf8(pattern))), anywhere_(fromUtf8(pattern))
{
}

bool ValuePattern::matchesWhole(std::string_view value) const { return matches(whole_, value); }

bool ValuePattern::foundIn(std::string_view value) const { return matches(anywhere_, value); }

} // namespace roadkiosk
