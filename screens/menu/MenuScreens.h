#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/ScreenLabels.h"

#include <span>
#include <string_view>

namespace roadkiosk {

// An entry of a corridor list page: the section's code and the name its entry shows.
struct CorridorEntry {
    std::string_view code; // with its leading zeros, as a SectionCode holds it
    std::string_view name;
};

// A corridor list page of "Scene 3", with the header its page shows; the subtitle is followed by
// the number of sections the page lists (on the summary page, the whole network's).
struct CorridorListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: the last page
    std::string_view previous; // empty: the first page
    std::span<const CorridorEntry> entries;
    std::string_view title;
    std::string_view subtitle;
};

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
