#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace roadkiosk {

// An entry of a bridge list page: a road section as the index lists it, with its bridges.
struct BridgeListEntry {
    std::string_view id;                     // the entry's id after "BTB": the section number without leading zeros
    SectionCode section;                     // its number and name follow from it
    std::optional<int> bridges;              // empty: the bridge file has no data for the section yet
    std::string_view target = {};            // a section bridge page of "Scene 10"; empty: never wired
};

inline constexpr std::nullopt_t noBridgeData = std::nullopt;

// A bridge list page ("bms<n>", "Scene 6"), with the range of sections it lists and the note above them.
struct BridgeListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: none
    std::string_view previous; // empty: none
    std::span<const BridgeListEntry> entries;
    std::string_view range;
    std::string_view note;
};

// A bridge as a section bridge page lists it.
struct ListedBridge {
    BridgeCode bridge;
    std::string_view number;
    std::string_view name;
};

// A section bridge page ("b<sss>", "Scene 10"): its bridges in the order of the bridge file, of which
// only a page with data sheets wires any. Its name and count are those of the list entry leading to it.
struct SectionBridgePageRow {
    int page;
    std::string_view label;
    std::span<const ListedBridge> bridges;
    bool wired;
    int columns;
    std::string_view note;
};

// A bridge info screen ("jb<bcode>", "Scene 16").
struct BridgeInfoRow {
    BridgeCode bridge;
    std::size_t recordIndex;
};

// A bridge photo page ("ft<page><bcode>", "Scene 17").
struct BridgePhotoPageRow {
    BridgeCode bridge;
    char page; // 'a', 'b' or 'c'
    std::optional<std::size_t> recordIndex; // page a only
    std::string_view upperPhoto;
    std::string_view lowerPhoto;
};

inline constexpr std::string_view bridgeFile = "FXML/DATAJEMBATAN.xml";

std::span<const BridgeListPageRow> bridgeListPages();
std::span<const SectionBridgePageRow> sectionBridgePages();
std::span<const BridgeInfoRow> bridgeInfoRows();
std::span<const FieldPattern> bridgeInfoFields();
std::span<const BridgePhotoPageRow> bridgePhotoPages();
std::span<const FieldPattern> bridgePhotoFields();

void appendBridgeListPages(ScreenCatalogue& catalogue);
void appendSectionBridgePages(ScreenCatalogue& catalogue);
void appendBridgeInfoScreens(ScreenCatalogue& catalogue);
void appendBridgePhotoPages(ScreenCatalogue& catalogue);

} // namespace roadkiosk
