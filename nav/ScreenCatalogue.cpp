/*
 * Keeps the timeline in order and indexes its labelled positions by scene and label, so a lookup
 * needs no scan. The picture name is worked out from the same list.
 */
#include "nav/ScreenCatalogue.h"

namespace roadkiosk {

namespace {
std::string key(std::string_view scene, std::string_view label)
{
    std::string k(scene);
    // The separator keeps pairs apart: without it, "ab" with "c" and "a" with "bc" would share one
    // key.
    k += '\n';
    k += label;
    return k;
}
} // namespace

void ScreenCatalogue::append(Position position)
{
    // The size before the push is the new position's index; an unlabelled position gets no key and
    // is reached by index alone.
    if (!position.label.empty())
        byKey_.emplace(key(position.scene, position.label), positions_.size()); // the first of a label wins
    positions_.push_back(std::move(position));
}

std::optional<std::size_t> ScreenCatalogue::find(std::string_view scene, std::string_view label) const
{
    const auto found = byKey_.find(key(scene, label));
    if (found == byKey_.end())
        return std::nullopt;
    return found->second;
}

std::string atlasName(const ScreenCatalogue& catalogue, std::size_t index)
{
    const Position& position = catalogue.at(index);
    if (!position.setup)
        return {};
    std::size_t number = 0;
    // Counts up to and including this position, so the first screen is 1.
    for (std::size_t i = 0; i <= index; ++i)
        number += catalogue.at(i).setup ? 1 : 0;
    std::string digits = std::to_string(number);
    // Pads to three digits: 7 gives "007", while 1234 stays whole.
    std::string name = std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + "-" + position.scene;
    if (!position.label.empty())
        name += "-" + position.label;
    for (char& c : name)
        if (c == ' ')
            c = '-';
    return name;
}

} // namespace roadkiosk
