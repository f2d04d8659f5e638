/*
 * Checks how a ValuePattern built from a pattern's text answers two questions about a value:
 * whether the whole of it is of the pattern, and whether some part of it is. A table runs small
 * values through both questions, and a second test puts values of about a million characters to
 * them. The table also holds patterns that cannot be parsed, which must build without throwing and
 * then answer no to both.
 */
#include "tools/roadkiosk-tool/ValuePattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roadkiosk::testing {
namespace {

// One pattern, one value and both expected answers. A whole match is also a part, so a row with
// whole true has found true as well; the reverse need not hold.
struct PatternCase {
    std::string pattern;
    std::string value;
    bool whole; // the whole value is of the pattern
    bool found; // some part of it is
};

// With \d+,\d{3} the value "14,6000" is not whole, because the last 0 is left over, yet it is
// found, because "14,600" lies inside it. The anchors ^ and $ keep their meaning in a search:
// ",(\d{0,2}|\d{4,})$" is not found in "14,600", where exactly three digits stand between the
// comma and the end.
TEST(ValuePattern, MatchesAsTheFormsAreWritten)
{
    const std::vector<PatternCase> cases = {
        {R"(\d+,\d{3})", "14,600", true, true},
        {R"(\d+,\d{3})", "14,6000", false, true},
        {R"(\d+,\d{3})", "14.600", false, false},
        {R"(\d+,\d{3})", "", false, false},
        {R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)", "027.", true, true},
        {R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)", "028.11.K", true, true},
        {R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)", "028.11.A3.K", true, true},
        {R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)", "028.K", false, true},
        {R"(\d{3}\.|\d{3}(\.[0-9A-Z]+)+\.K)", "28.", false, false},
        {R"((0|[1-9]\d*)(\.\d?[1-9])?)", "29.45", true, true},
        {R"((0|[1-9]\d*)(\.\d?[1-9])?)", "100", true, true},
        {R"((0|[1-9]\d*)(\.\d?[1-9])?)", "65.50", false, true},
        {R"((0|[1-9]\d*)(\.\d?[1-9])?)", "07", false, true},
        {R"([^a-z\n]+)", "AIR BAMO", true, true},
        {R"([^a-z\n]+)", "Air Bamo", false, true},
        {R"([^a-z\n]+)", "air\nbamo", false, false},
        {R"(STA \d+\+\d{3})", "STA 14+600", true, true},
        {R"(STA \d+\+\d{3})", "STA 14+60", false, false},
        {R"(S *\d{2}° *\d{2}' *\d{2}[,.]\d" *\r *E)", "S 04° 27' 45,4\" \rE", true, true},
        {R"(S *\d{2}° *\d{2}' *\d{2}[,.]\d" *\r *E)", "S 04 27' 45,4\" \rE", false, false},
        {"^\\d+$", "5409", true, true},
        {"^\\d+$", "5 409", false, false},
        {",(\\d{0,2}|\\d{4,})$", ",6", true, true},
        {",(\\d{0,2}|\\d{4,})$", "14,6", false, true},
        {",(\\d{0,2}|\\d{4,})$", "14,600", false, false},
        {",(\\d{0,2}|\\d{4,})$", "14,6000", false, true},
        {"\\.(\\d*0)?$", "65.50", false, true},
        {"\\.(\\d*0)?$", "65.", false, true},
        {"\\.(\\d*0)?$", "65.5", false, false},
        {"[.,]", "90.150", false, true},
        {"^[^\r]*$", "no break", true, true},
        {"^[^\r]*$", "a\rbreak", false, false},
        {"a*", "", true, true},
        {"(a*)*b", "aaaa", false, false},
        {"(a|ab)(c|bcd)(d*)", "abcd", true, true},
        // A pattern that does not parse matches nothing.
        {"(unclosed", "(unclosed", false, false},
        {"[z-a]", "z", false, false},
        {"x{3,1}", "xx", false, false},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE("/" + c.pattern + "/ on \"" + c.value + "\"");
        const ValuePattern pattern(c.pattern);
        EXPECT_EQ(pattern.matchesWhole(c.value), c.whole);
        EXPECT_EQ(pattern.foundIn(c.value), c.found);
    }
}

// The refusals cost the most: \d+ takes every digit and then finds no comma, and (a*)*b can divide
// the run of a's in countless ways before it is clear that no b follows. In the last line the only
// fitting character is the final one, so the search has to go through the whole value.
TEST(ValuePattern, AMillionCharacterValueIsMatchedWithoutRecursion)
{
    // Shapes that make a backtracking matcher recurse once per character, or try every split.
    const std::string digits(1'000'000, '7');
    EXPECT_TRUE(ValuePattern(R"(\d+)").matchesWhole(digits));
    EXPECT_FALSE(ValuePattern(R"(\d+,\d{3})").matchesWhole(digits));
    EXPECT_FALSE(ValuePattern("(a*)*b").matchesWhole(std::string(1'000'000, 'a')));
    EXPECT_TRUE(ValuePattern(R"([^\n]+)").matchesWhole(std::string(1'000'000, 'x')));
    EXPECT_TRUE(ValuePattern("[a-z]").foundIn(std::string(999'999, 'X') + "q"));
}

} // namespace
} // namespace roadkiosk::testing
