/*
 * Builds the map screen of each section flagged for one, now 001 to 003, and notices for the other
 * 85. Each screen enters the catalogue as content for its QML plus a setup function that loads the
 * section's record, places the map picture and wires the controls. Content and setup draw on the
 * same field, control and place tables, so a change to a table reaches both.
 */
#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/sections/RoadSections.h"
#include "screens/sections/SectionControls.h"
#include "screens/PicturePlace.h"

#include <algorithm>

namespace roadkiosk {

namespace {

constexpr auto rows = rowsOfSectionsWith<&SectionScreens::map, SectionMapRow>(
    [](const RoadSection& section) { return SectionMapRow{section.code, section.dataFile, section.recordIndex}; });

constexpr FieldPattern fields[] = {
    {"T12N", "", "nolink", "Nomor ruas"},     {"T12R", "", "namaruas", "Nama ruas"},    {"T12A", "A", "titikawal", "Titik awal"},
    {"T12A", "B", "titikakhir", "Titik akhir"}, {"T12G", "A", "gpsawal", "Koordinat awal"},   {"T12G", "B", "gpsakhir", "Koordinat akhir"},
};

// A map of 228 x 600 pixels.
constexpr PicturePlace mapPlace{325, 530, 1.89, 228, 600};

// The ways on to the section's other screens, and the footer's exit, in the order they are wired.
constexpr SectionControl controls[] = {
    {"infoId", "BTIN12", SectionWay::Info},
    {"photosId", "BTFT12", SectionWay::Photos},
    {"surveyId", "BTS12", SectionWay::Survey},
    {"exitId", "BTX12", SectionWay::Exit},
};

void setupSectionMap(ScreenNavigator& navigator, const SectionMapRow& row)
{
    const std::string_view code = row.code.text();
    // The id has the prefix and suffix of the gpsawal field above, so the two must change
    // together.
    navigator.applyAccessibilitySettings(idOf("T12G", code, "A"));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(row.dataFile), bindingsFor(fields, code, "inforuas", row.recordIndex));
    placePictureAt(navigator, sectionMapPicture(row.code), mapPlace);
    // No Back control is in the table, so the empty default target goes unused; adding one means
    // passing a screen here.
    wireSectionControls(navigator, controls, row.code, ScreenPictures::RemovedOnLeaving);
}

} // namespace

std::span<const SectionMapRow> sectionMapRows() { return rows; }
std::string sectionMapPicture(SectionCode code) { return idOf("PETA/P", code.text(), "A") + ".JPG"; }
std::span<const FieldPattern> sectionMapFields() { return fields; }

void appendSectionMapScreens(ScreenCatalogue& catalogue)
{
    // The setup function keeps a reference to the row, so the loop must not copy it; rows has
    // static storage and outlives the catalogue's use of it.
    for (const SectionMapRow& row : rows) {
        ScreenRef screen = sectionMapScreen(row.code);
        ScreenContent content = sectionScreenContent("SectionMapScreen", fieldsProperty({fields}, row.code.text()),
                                                     controls, row.code);
        // The braces make a span of one place from the single constant.
        content.properties.push_back(picturesProperty({&mapPlace, 1}));
        catalogue.append({std::move(screen.scene), std::move(screen.label), std::move(content),
                          [&row](ScreenNavigator& navigator) { setupSectionMap(navigator, row); }});
    }
    // The predicate searches the rows by code, so it's true for 002 and gives no notice, and false
    // for 008, which gets one.
    appendSectionNotices(catalogue, sectionMapScreen, "map", [](SectionCode code) {
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionMapRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
