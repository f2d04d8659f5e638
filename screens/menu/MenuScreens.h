#pragma once

#include "nav/ScreenCatalogue.h"

#include <span>
#include <string_view>

namespace roadkiosk {

// A corridor list page of "Scene 3". Entries are section ids (the code without leading zeros).
struct CorridorListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: the last page
    std::string_view previous; // empty: the first page
    std::span<const std::string_view> entries;
};

std::span<const CorridorListPageRow> corridorListPages();

void appendMainMenu(ScreenCatalogue& catalogue);
void appendCorridorListPages(ScreenCatalogue& catalogue);

} // namespace roadkiosk
