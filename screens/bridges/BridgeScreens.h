#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <cstddef>
#include <optional>
#include <string>
#include <span>
#include <string_view>

namespace roadkiosk {

// An entry of a bridge list page: a road section as the index lists it, with its bridges.
// Its id after "BTB", its number and its name follow from its section's code.
struct BridgeListEntry {
    SectionCode section;
    std::optional<int> bridges;   // empty: the bridge file has no data for the section yet
    std::string_view target = {}; // a section bridge page of "Scene 10"; empty: never wired
};

inline constexpr std::nullopt_t noBridgeData = std::nullopt;

// A bridge list page ("bms<n>", "Scene 6"), with the note above its entries; the range of sections
// it shows follows from its first and last entry.
struct BridgeListPageRow {
    int page;
    std::string_view label;
    std::string_view next;     // empty: none
    std::string_view previous; // empty: none
    std::span<const BridgeListEntry> entries;
    std::string_view note;
};

// A bridge as a section bridge page lists it; its number follows from its code. One with a data
// sheet has its photo pages too, and both read its record of the bridge file.
struct ListedBridge {
    BridgeCode bridge;
    std::string_view name;
    std::optional<std::size_t> sheetRecord = std::nullopt;
};

// A section bridge page ("b<sss>", "Scene 10"): its bridges in the order of the bridge file, of which
// only those with data sheets are wired. Its name and count are those of the list entry leading to it.
struct SectionBridgePageRow {
    int page;
    std::string_view label;
    std::span<const ListedBridge> bridges;
    int columns;
    std::string_view note;

    constexpr bool wired() const
    {
        for (const ListedBridge& listed : bridges)
            if (listed.sheetRecord)
                return true;
        return false;
    }
};

// A bridge info screen ("jb<bcode>", "Scene 16").
struct BridgeInfoRow {
    BridgeCode bridge;
    std::size_t recordIndex;
};

// A bridge photo page ("ft<page><bcode>", "Scene 17"); its photos follow from the code and the page.
struct BridgePhotoPageRow {
    BridgeCode bridge;
    char page; // 'a', 'b' or 'c'
    std::optional<std::size_t> recordIndex; // page a only
};

// "15.001.006.0" for bridge 001006: the province, the section, the bridge.
std::string bridgeNumber(BridgeCode bridge);
// "FOTO JBT/001/AW 15.001.006.JPG": the section's folder, the view, the bridge's number.
std::string bridgePhotoFile(BridgeCode bridge, std::string_view view);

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
