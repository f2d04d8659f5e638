/*
 * Makes the wording of findings and prepares text from content files for output. One function
 * judges a single UTF-8 sequence; validUtf8 builds on it, and asWritten and forTerminal build on
 * validUtf8. For a finding's message, describeEffects sorts effects by kind, names their screens
 * through the list helpers here and ends each group with a fixed phrase. The functions keep no
 * state between calls and return new values.
 */
#include "tools/roadkiosk-tool/CheckTexts.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace roadkiosk {

namespace {

using EffectKind = CheckEffect::Kind;

// Length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t at)
{
    // Plain char may be signed, in which case bytes from 0x80 up would compare as negative
    // numbers.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller has to pass a position inside the text; validUtf8 does so through its loop
    // condition.
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range allowed for the second byte. Some lead bytes narrow it below; the bytes after the
    // second may be anything from 0x80 to 0xBF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be a longer spelling of a shorter sequence, and
        // after ED one above 9F would be a surrogate. Neither is valid UTF-8.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 the lower bound again shuts out overlong spellings; after F4 the upper bound
        // keeps the code point within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // A sequence cut off by the end of the text is invalid, and this test must come before the
    // reads of the following bytes.
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// Each phrase follows a list of screens in describeEffects, so it has to start with the verb and
// carry no full stop.
std::string_view consequence(EffectKind kind)
{
    switch (kind) {
    case EffectKind::PlacedText: return "will keep the placed text";
    case EffectKind::OtherRecord: return "will show another record's value";
    case EffectKind::SameText: return "will show another record's value that happens to read the same";
    case EffectKind::PartOfItsText: return "will show only the first part of its own text";
    case EffectKind::NoValue: return "will find no value";
    case EffectKind::Shown: return "will show it as written";
    case EffectKind::EmptySlot: return "will show an empty slot";
    case EffectKind::OffStage: return "will show it reaching past the stage";
    case EffectKind::Covered: return "will show it covered by a picture";
    case EffectKind::OtherEntry: return "will name another record than the screen it opens";
    case EffectKind::OtherFigure: return "will state a length that its data does not add up to";
    case EffectKind::UnknownTown: return "will show a town that no section names";
    }
    return {};
}

} // namespace

std::string shortNumber(double value)
{
    std::ostringstream out;
    // The stream's default format drops trailing zeros and keeps six significant digits: 830.50
    // gives "830.5", but 1234567 gives "1.23457e+06".
    out << value;
    return out.str();
}

std::string plural(std::size_t count, std::string_view one, std::string_view many)
{
    std::string text = std::to_string(count) + " ";
    // Only exactly 1 takes the singular, so zero reads "0 errors".
    if (count == 1)
        return text + std::string(one);
    return text + (many.empty() ? std::string(one) + "s" : std::string(many));
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Works on single bytes without the locale, so letters outside ASCII have to match
        // exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Sequence(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right behind a bad byte survives: C3
            // followed by "A" becomes U+FFFD and "A".
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string asWritten(std::string_view value)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r')
            out += "&#13;";
        else if (value[i] == '\n')
            out += "\\n";
        else if (value[i] == '\t')
            out += "\\t";
        else if (value.substr(i, 2) == "°") {
            // The degree sign takes two bytes in UTF-8, so the second is stepped over here.
            out += "&#176;";
            ++i;
        } else
            out += value[i];
    }
    constexpr std::size_t longest = 80;
    // The limit counts the opening quote and the escapes; the dots and the closing quote come on
    // top. The UTF-8 repair runs after the cut because the cut can fall inside a character.
    if (out.size() > longest)
        out = out.substr(0, longest) + "...";
    return validUtf8(out) + "\"";
}

std::string screensWithTargets(const std::vector<CheckEffect>& effects, const FieldCaptions* captions)
{
    // A vector searched by name, not a map, keeps the screens in the order in which the effects
    // first name them.
    std::vector<std::pair<std::string, std::vector<std::string>>> screens;
    for (const CheckEffect& effect : effects) {
        auto found =
            std::find_if(screens.begin(), screens.end(), [&](const auto& s) { return s.first == effect.screen; });
        if (found == screens.end())
            found = screens.emplace(screens.end(), effect.screen, std::vector<std::string>{});
        std::string target = effect.target;
        // Captions are looked up by screen and field together, so the same field id can have a
        // different caption on another screen.
        if (captions)
            if (const auto caption = captions->find({effect.screen, effect.target}); caption != captions->end())
                target += " \"" + caption->second + "\"";
        found->second.push_back(std::move(target));
    }
    std::string text;
    for (const auto& [screen, targets] : screens) {
        if (!text.empty())
            text += ", ";
        text += screen + " (";
        for (std::size_t i = 0; i < targets.size(); ++i)
            text += (i ? ", " : "") + targets[i];
        text += ")";
    }
    return text;
}

std::vector<std::string> screensOf(const std::vector<CheckEffect>& effects)
{
    std::vector<std::string> screens;
    for (const CheckEffect& effect : effects)
        if (std::find(screens.begin(), screens.end(), effect.screen) == screens.end())
            screens.push_back(effect.screen);
    return screens;
}

std::string joined(const std::vector<std::string>& items, std::string_view last)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last separator replaces the comma, also between just two items: with " and ", two
        // items give "a and b", and a single item gets no separator.
        if (i > 0)
            text += i + 1 == items.size() ? last : ", ";
        text += items[i];
    }
    return text;
}

std::string oneSpaced(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space) {
            // A space is added only behind other text, which drops leading ones and folds runs:
            // "\n a\t\tb " becomes "a b" once the loop below has trimmed the end.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else
            out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string describeEffects(const std::vector<CheckEffect>& effects, const FieldCaptions* captions)
{
    std::string text;
    // This list sets the order of the groups, whatever the order of the effects. A kind missing
    // from it would be dropped from the message without notice, so a new one has to be added here.
    for (EffectKind kind : {EffectKind::PartOfItsText, EffectKind::OtherRecord, EffectKind::SameText, EffectKind::NoValue, EffectKind::PlacedText,
                            EffectKind::Shown, EffectKind::EmptySlot, EffectKind::OffStage, EffectKind::Covered,
                            EffectKind::OtherEntry, EffectKind::OtherFigure, EffectKind::UnknownTown}) {
        std::vector<CheckEffect> ofKind;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(ofKind),
                     [kind](const CheckEffect& e) { return e.kind == kind; });
        if (ofKind.empty())
            continue;
        if (!text.empty())
            text += "; ";
        // For these two kinds the targets are left out and each screen is named once.
        const bool pictures = kind == EffectKind::EmptySlot || kind == EffectKind::OffStage;
        text +=
            (pictures ? joined(screensOf(ofKind)) : screensWithTargets(ofKind, captions)) + " " + std::string(consequence(kind));
    }
    return text;
}

std::string forTerminal(std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    const std::string valid = validUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        // Line breaks and tabs are escaped too, so a value cannot split its line in two. Byte 1B
        // gives the digits 1 and b.
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        } else if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
            const auto control = static_cast<unsigned char>(valid[++i]);
            out += "\\u00";
            out += digits[control >> 4];
            out += digits[control & 0xF];
        } else
            out += valid[i];
    }
    return out;
}

} // namespace roadkiosk
