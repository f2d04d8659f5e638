/*
 * Builds the photo screen of each section flagged for one, now seven, and notices for the other
 * 81. Each screen enters the catalogue as content for its QML plus a setup function that loads the
 * section's record, places two photos and wires the controls. The photos pair a file name letter
 * with a place by position, and content and setup share the same places.
 */
#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/sections/RoadSections.h"
#include "screens/sections/SectionControls.h"
#include "screens/PicturePlace.h"

#include <algorithm>
#include <iterator>

namespace roadkiosk {

namespace {

constexpr auto rows = rowsOfSectionsWith<&SectionScreens::photos, SectionPhotoRow>(
    [](const RoadSection& section) { return SectionPhotoRow{section.code, section.dataFile, section.recordIndex}; });

// A prefix used twice, such as "T11S", is told apart by its suffix: "A" for the start of the
// section, "B" for its end.
constexpr FieldPattern fields[] = {
    {"T11N", "", "nolink", "Nomor ruas"},      {"T11R", "", "namaruas", "Nama ruas"},     {"T11S", "A", "staawal", "Stasiun awal"}, {"T11S", "B", "staakhir", "Stasiun akhir"},
    {"T11A", "A", "titikawal", "Titik awal"},  {"T11A", "B", "titikakhir", "Titik akhir"},  {"T11G", "A", "gpsawal", "Koordinat awal"}, {"T11G", "B", "gpsakhir", "Koordinat akhir"},
};

// The upper and the lower photo, 400 x 300 pixels each.
constexpr std::string_view views[] = {"A", "B"}; // the letter after the code in the file name
constexpr PicturePlace places[] = {{250, 530, 1.45, 400, 300}, {250, 1120, 1.45, 400, 300}};
// The setup loop counts over places but also indexes views, so a place without a letter would read
// past the end.
static_assert(std::size(views) == std::size(places));

// The ways on to the section's other screens, and the footer's exit, in the order they are wired.
constexpr SectionControl controls[] = {
    {"infoId", "BTIN11", SectionWay::Info},
    {"surveyId", "BTS11", SectionWay::Survey},
    {"mapId", "BTPT11", SectionWay::Map},
    {"exitId", "BTX", SectionWay::Exit},
};

void setupSectionPhoto(ScreenNavigator& navigator, const SectionPhotoRow& row)
{
    const std::string_view code = row.code.text();
    // This id matches the gpsawal field's prefix and suffix, so renaming that field's control
    // means changing it here too.
    navigator.applyAccessibilitySettings(idOf("T11G", code, "A"));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(row.dataFile), bindingsFor(fields, code, "inforuas", row.recordIndex));
    // Photo 0 joins "A" to the place at 530, and photo 1 joins "B" to the one at 1120. Swapping
    // either array alone would exchange the two pictures.
    for (std::size_t photo = 0; photo < std::size(places); ++photo)
        placePictureAt(navigator, idOf("FOTO/", code, views[photo]) + ".JPG", places[photo]);
    wireSectionControls(navigator, controls, row.code, ScreenPictures::RemovedOnLeaving);
}

} // namespace

std::span<const SectionPhotoRow> sectionPhotoRows() { return rows; }
std::span<const FieldPattern> sectionPhotoFields() { return fields; }

void appendSectionPhotoScreens(ScreenCatalogue& catalogue)
{
    // The row is taken by reference because the setup function holds on to it after the loop ends;
    // a copy would leave that reference dangling.
    for (const SectionPhotoRow& row : rows) {
        ScreenRef screen = sectionPhotoScreen(row.code);
        ScreenContent content = sectionScreenContent("SectionPhotoScreen", fieldsProperty({fields}, row.code.text()),
                                                     controls, row.code);
        content.properties.push_back(picturesProperty(places));
        catalogue.append({std::move(screen.scene), std::move(screen.label), std::move(content),
                          [&row](ScreenNavigator& navigator) { setupSectionPhoto(navigator, row); }});
    }
    // True means the section has its photo screen already. 010 is found among the rows and
    // skipped, while 011 isn't and gets a notice.
    appendSectionNotices(catalogue, sectionPhotoScreen, "photo", [](SectionCode code) {
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionPhotoRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
