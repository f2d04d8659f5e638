#include "nav/ScreenCatalogue.h"

namespace roadkiosk {

namespace {
std::string key(std::string_view scene, std::string_view label)
{
    std::string k(scene);
    k += '\n';
    k += label;
    return k;
}
} // namespace

void ScreenCatalogue::append(Position position)
{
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

} // namespace roadkiosk
