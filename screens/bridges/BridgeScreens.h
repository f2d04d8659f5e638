#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace roadkiosk {

struct SectionEntry {
    std::string_view controlId;
    std::string_view target; // a section bridge page of "Scene 10"
};

// A bridge list page ("bms<n>", "Scene 6").
struct BridgeListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: none
    std::string_view previous; // empty: none
    std::span<const SectionEntry> entries;
};

// A section bridge page ("b<sss>", "Scene 10"); only its wired bridge entries are listed here.
struct SectionBridgePageRow {
    int page;
    std::string_view label;
    std::span<const BridgeCode> bridges;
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
