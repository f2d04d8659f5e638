#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/ScreenLabels.h"
#include "screens/menu/CorridorLists.h"

#include <span>
#include <string_view>

namespace roadkiosk {

// A corridor as the summary page counts it: it begins at its first section and runs over the pages'
// entries up to the next corridor's first section.
struct CorridorSum {
    std::string_view name;
    std::string_view firstCode;
};

std::span<const CorridorListPageRow> corridorListPages();
std::span<const CorridorSum> corridorSums();
// The entry that lists a section, for other families to name it as its list does; nullptr if none.
const CorridorEntry* corridorEntryOf(SectionCode code);

void appendMainMenu(ScreenCatalogue& catalogue);
void appendCorridorListPages(ScreenCatalogue& catalogue);

} // namespace roadkiosk
