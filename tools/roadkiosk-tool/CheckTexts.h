#pragma once

#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// A measure as short as it reads: "1.45", "250", "830.5".
std::string shortNumber(double value);

// "1 screen", "2 screens"; `many` for a plural that is not one and an s.
std::string plural(std::size_t count, std::string_view one, std::string_view many = {});

// Equal but for the case of ASCII letters, as file and element names can differ.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// The text with every byte that begins no valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

// A value as it would be written in the file, quoted, on one line.
std::string asWritten(std::string_view value);

// Control characters written as escapes, so a value never steers the terminal it is shown on:
// ESC as \x1b, and the C1 controls of UTF-8 as \u009b.
std::string forTerminal(std::string_view text);

// "rs1 (T4R001, T4N001), ft1 (T11R001)": the screens in order, each with its targets, a field
// with its caption when it has one ("T4P001A \"Panjang\"").
std::string screensWithTargets(const std::vector<CheckEffect>& effects, const FieldCaptions* captions = nullptr);
// The screens of the effects, each once, in order.
std::vector<std::string> screensOf(const std::vector<CheckEffect>& effects);
// "a, b, c", or with `last` before the last, "a, b and c".
std::string joined(const std::vector<std::string>& items, std::string_view last = ", ");
// Runs of spaces and line breaks as one space, none at the ends, as a button lays its text out.
std::string oneSpaced(std::string_view text);
// "A (f1), B (f2) will show another record's value; C (f3) will find no value"
std::string describeEffects(const std::vector<CheckEffect>& effects, const FieldCaptions* captions = nullptr);

} // namespace roadkiosk
