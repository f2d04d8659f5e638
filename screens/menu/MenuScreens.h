#pragma once

#include "nav/ScreenCatalogue.h"

#include <span>
#include <string_view>

namespace roadkiosk {

// An entry of a corridor list page: the section's id (its code without leading zeros), its code
// and the name its entry shows.
struct CorridorEntry {
    std::string_view id;
    std::string_view code;
    std::string_view name;
};

// A corridor list page of "Scene 3", with the header its page shows.
struct CorridorListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: the last page
    std::string_view previous; // empty: the first page
    std::span<const CorridorEntry> entries;
    std::string_view title;
    std::string_view subtitle;
};

std::span<const CorridorListPageRow> corridorListPages();

void appendMainMenu(ScreenCatalogue& catalogue);
void appendCorridorListPages(ScreenCatalogue& catalogue);

} // namespace roadkiosk
