/*
 * Holds the one table of road sections and derives from it the arrays of rows that the section
 * screens work on. A family with a screen for every section passes a row-making function to
 * rowsOfSections. A family whose screen only some sections have, such as photos or map, names the
 * matching flag to rowsOfSectionsWith, which counts the flagged sections and then picks them out
 * one by one. The table's order carries through to each array, and so to the order in which the
 * screens join the catalogue.
 */
#pragma once

#include "screens/ScreenLabels.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace roadkiosk {

// Which of a section's own screens exist beside its data sheet.
struct SectionScreens {
    // The constants below fill these flags by position and all three are bool, so reordering the
    // fields would still compile but give sections the wrong screens. The row templates take a
    // pointer to one flag, such as &SectionScreens::map, to choose a family's sections.
    bool photos = false;
    bool map = false;
    bool survey = false;
};
// Every flag keeps its default of false, so the photo and map families append a notice for such a
// section instead of a screen.
inline constexpr SectionScreens sheetOnly{};
inline constexpr SectionScreens withPhotos{true, false, false};
// Three sections, 001 to 003, have this value and four have withPhotos, which makes seven photo
// screens but three map screens.
inline constexpr SectionScreens allScreens{true, true, true};

// A road section: the record that its data sheet, photos, map and survey all show, and which of
// those screens it has. The list page that lists it is the one whose entries hold its code.
struct RoadSection {
    // The code must also stand in an entry of the corridor list pages. The data sheets look up
    // their list page by it at compile time, and a section added here alone stops the build.
    SectionCode code;
    std::string_view dataFile;
    // Counts from 0 within dataFile, not over the whole table, so it starts again where the file
    // changes: 003 is record 2 of its file and 008 is record 0 of the next. A wrong index would
    // show another section's data under this code.
    std::size_t recordIndex;
    // The photo and map screens don't consult this flag; they apply the settings for each of their
    // rows.
    bool settingsStep; // its data sheet applies the accessibility settings on entering
    SectionScreens screens;
};

// The 88 road sections, in the order of their data sheets in "Scene 4".
inline constexpr RoadSection roadSections[] = {
    {"001", "FXML/LINTIMJAMBI.xml", 0, true, allScreens},
    {"002", "FXML/LINTIMJAMBI.xml", 1, false, allScreens},
    {"003", "FXML/LINTIMJAMBI.xml", 2, false, allScreens},
    {"008", "FXML/LINTIMLAMPUNG.xml", 0, true, withPhotos},
    {"042", "FXML/LINTIMLAMPUNG.xml", 1, false, withPhotos},
    {"009", "FXML/LINTIMLAMPUNG.xml", 2, false, withPhotos},
    {"010", "FXML/LINTIMLAMPUNG.xml", 3, true, withPhotos},
    {"011", "FXML/LINTENGJAMBI.xml", 0, true, sheetOnly},
    {"012", "FXML/LINTENGJAMBI.xml", 1, true, sheetOnly},
    {"013", "FXML/LINTENGJAMBI.xml", 2, true, sheetOnly},
    {"01311", "FXML/LINTENGJAMBI.xml", 3, true, sheetOnly},
    {"01411", "FXML/LINTENGJAMBI.xml", 4, true, sheetOnly},
    {"01511", "FXML/LINTENGJAMBI.xml", 5, true, sheetOnly},
    {"015", "FXML/LINTENGJAMBI.xml", 6, true, sheetOnly},
    {"016", "FXML/LINTENGJAMBI.xml", 7, true, sheetOnly},
    {"017", "FXML/LINTENGJAMBI.xml", 8, true, sheetOnly},
    {"018", "FXML/LINTENGJAMBI.xml", 9, true, sheetOnly},
    {"019", "FXML/LINTENGJAMBI.xml", 10, true, sheetOnly},
    {"01911", "FXML/LINTENGJAMBI.xml", 11, true, sheetOnly},
    {"01912", "FXML/LINTENGJAMBI.xml", 12, true, sheetOnly},
    {"02011", "FXML/LINTENGJAMBI.xml", 13, true, sheetOnly},
    {"02012", "FXML/LINTENGJAMBI.xml", 14, true, sheetOnly},
    {"020", "FXML/LINTENGJAMBI.xml", 15, true, sheetOnly},
    {"03012", "FXML/LINTENGJAMBI.xml", 16, true, sheetOnly},
    {"03011", "FXML/LINTENGJAMBI.xml", 17, true, sheetOnly},
    {"03111", "FXML/LINTENGJAMBI.xml", 18, true, sheetOnly},
    {"021", "FXML/LINTENGLAMPUNG.xml", 0, true, sheetOnly},
    {"02111", "FXML/LINTENGLAMPUNG.xml", 1, true, sheetOnly},
    {"022", "FXML/LINTENGLAMPUNG.xml", 2, true, sheetOnly},
    {"02311", "FXML/LINTENGLAMPUNG.xml", 3, true, sheetOnly},
    {"02411", "FXML/LINTENGLAMPUNG.xml", 4, true, sheetOnly},
    {"025", "FXML/LINTENGLAMPUNG.xml", 5, true, sheetOnly},
    {"026", "FXML/LINTENGLAMPUNG.xml", 6, true, sheetOnly},
    {"027", "FXML/LINHUBI.xml", 0, true, sheetOnly},
    {"028", "FXML/LINHUBI.xml", 1, true, sheetOnly},
    {"02811", "FXML/LINHUBI.xml", 2, true, sheetOnly},
    {"02911", "FXML/LINHUBI.xml", 3, true, sheetOnly},
    {"029", "FXML/LINHUBI.xml", 4, true, sheetOnly},
    {"030", "FXML/LINHUBI.xml", 5, true, sheetOnly},
    {"032", "FXML/LINHUBII.xml", 0, true, sheetOnly},
    {"03211", "FXML/LINHUBII.xml", 1, true, sheetOnly},
    {"03311", "FXML/LINHUBII.xml", 2, true, sheetOnly},
    {"033", "FXML/LINHUBII.xml", 3, true, sheetOnly},
    {"034", "FXML/LINHUBII.xml", 4, true, sheetOnly},
    {"035", "FXML/LINHUBII.xml", 5, true, sheetOnly},
    {"02015", "FXML/LINHUBIII.xml", 0, true, sheetOnly},
    {"02016", "FXML/LINHUBIII.xml", 1, true, sheetOnly},
    {"03611", "FXML/LINHUBIII.xml", 2, true, sheetOnly},
    {"036", "FXML/LINHUBIII.xml", 3, true, sheetOnly},
    {"037", "FXML/LINHUBIII.xml", 4, true, sheetOnly},
    {"038", "FXML/LINHUBIII.xml", 5, true, sheetOnly},
    {"041", "FXML/LINHUBIV.xml", 0, true, sheetOnly},
    {"044", "FXML/LINHUBIV.xml", 1, true, sheetOnly},
    {"045", "FXML/LINHUBIV.xml", 2, true, sheetOnly},
    {"046", "FXML/LINHUBIV.xml", 3, true, sheetOnly},
    {"047", "FXML/LINHUBIV.xml", 4, true, sheetOnly},
    {"004", "FXML/LINMETRO.xml", 0, true, sheetOnly},
    {"00411", "FXML/LINMETRO.xml", 1, true, sheetOnly},
    {"00412", "FXML/LINMETRO.xml", 2, true, sheetOnly},
    {"00413", "FXML/LINMETRO.xml", 3, true, sheetOnly},
    {"00414", "FXML/LINMETRO.xml", 4, true, sheetOnly},
    {"00415", "FXML/LINMETRO.xml", 5, true, sheetOnly},
    {"00416", "FXML/LINMETRO.xml", 6, true, sheetOnly},
    {"00417", "FXML/LINMETRO.xml", 7, true, sheetOnly},
    {"00418", "FXML/LINMETRO.xml", 8, true, sheetOnly},
    {"00419", "FXML/LINMETRO.xml", 9, true, sheetOnly},
    {"0041A", "FXML/LINMETRO.xml", 10, true, sheetOnly},
    {"0041B", "FXML/LINMETRO.xml", 11, true, sheetOnly},
    {"0041C", "FXML/LINMETRO.xml", 12, true, sheetOnly},
    {"0041D", "FXML/LINMETRO.xml", 13, true, sheetOnly},
    {"005", "FXML/LINMETRO.xml", 14, true, sheetOnly},
    {"00511", "FXML/LINMETRO.xml", 15, true, sheetOnly},
    {"00512", "FXML/LINMETRO.xml", 16, true, sheetOnly},
    {"00513", "FXML/LINMETRO.xml", 17, true, sheetOnly},
    {"00514", "FXML/LINMETRO.xml", 18, true, sheetOnly},
    {"00515", "FXML/LINMETRO.xml", 19, true, sheetOnly},
    {"00516", "FXML/LINMETRO.xml", 20, true, sheetOnly},
    {"00611", "FXML/LINMETRO.xml", 21, true, sheetOnly},
    {"00612", "FXML/LINMETRO.xml", 22, true, sheetOnly},
    {"00613", "FXML/LINMETRO.xml", 23, true, sheetOnly},
    {"00614", "FXML/LINMETRO.xml", 24, true, sheetOnly},
    {"00615", "FXML/LINMETRO.xml", 25, true, sheetOnly},
    {"00616", "FXML/LINMETRO.xml", 26, true, sheetOnly},
    {"039", "FXML/LINMETRO.xml", 27, true, sheetOnly},
    {"03911", "FXML/LINMETRO.xml", 28, true, sheetOnly},
    {"040", "FXML/LINMETRO.xml", 29, true, sheetOnly},
    {"04311", "FXML/LINMETRO.xml", 30, true, sheetOnly},
    {"007", "FXML/LINMETRO.xml", 31, true, sheetOnly},
};

// The sections that have one of the screens, in the table's order.
template <bool SectionScreens::*Screen>
constexpr std::size_t sectionsWithCount()
{
    // The result is the size of a std::array, so it has to be a constant expression. For photos it
    // is 3 + 4 = 7.
    std::size_t count = 0;
    for (const RoadSection& section : roadSections)
        count += section.screens.*Screen ? 1 : 0;
    return count;
}

// Finds the n-th section, counted from 0, that has the screen; n must be below sectionsWithCount
// for the same flag. Each call scans from the top of the table. The reference points into the
// table itself, so it stays valid for the whole program.
template <bool SectionScreens::*Screen>
constexpr const RoadSection& sectionWith(std::size_t n)
{
    // The flag is tested before n, so && leaves n alone for a section without the screen. With n =
    // 3 for photos, 001, 002 and 003 bring n down to 0 and 008 is returned.
    for (const RoadSection& section : roadSections)
        if (section.screens.*Screen && n-- == 0)
            return section;
    return roadSections[0]; // not reached: n is below the count
}

// A family's rows, one made by `make` for each section that has the family's screen.
template <bool SectionScreens::*Screen, typename Row, typename Make>
constexpr std::array<Row, sectionsWithCount<Screen>()> rowsOfSectionsWith(Make make)
{
    // The lambda is called at once with an index sequence, which turns the count into the pack N:
    // 0 to 6 for photos.
    return [&]<std::size_t... N>(std::index_sequence<N...>) {
        // Each element is initialised straight from what make returns, so Row needs no default
        // constructor. A braced list is evaluated left to right, which keeps the table's order.
        return std::array<Row, sizeof...(N)>{make(sectionWith<Screen>(N))...};
    }(std::make_index_sequence<sectionsWithCount<Screen>()>{});
}

// A row for every section, in the table's order.
template <typename Row, typename Make>
constexpr std::array<Row, std::size(roadSections)> rowsOfSections(Make make)
{
    // With no flag to search by, the pack is the table positions themselves, 0 to 87.
    return [&]<std::size_t... N>(std::index_sequence<N...>) {
        return std::array<Row, sizeof...(N)>{make(roadSections[N])...};
    }(std::make_index_sequence<std::size(roadSections)>{});
}

} // namespace roadkiosk
