#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>
#include <vector>

namespace roadkiosk {

// A pattern of the value forms, matched byte by byte in time linear in the value, with no
// recursion over the value: a value of any length is checked in one pass.
// Knows literals, \d \n \r \t and escaped punctuation, [classes] with ranges and ^, groups,
// |, * + ? {n} {n,} {n,m}, and ^ $ as anchors.
class ValuePattern {
public:
    // A pattern that does not parse matches nothing.
    explicit ValuePattern(std::string_view pattern);

    // The whole value is of the pattern.
    bool matchesWhole(std::string_view value) const { return run(value, false); }
    // Some part of the value is of the pattern.
    bool foundIn(std::string_view value) const { return run(value, true); }

private:
    struct Step {
        enum class Kind { Byte, Split, Jump, Start, End, Match } kind;
        std::bitset<256> bytes; // Byte: the bytes it takes
        std::size_t next = 0;   // Split, Jump: where to go; Split also goes on to the next step
    };
    bool run(std::string_view value, bool anywhere) const;

    std::vector<Step> steps_;
};

} // namespace roadkiosk
