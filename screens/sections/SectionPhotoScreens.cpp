#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/sections/SectionControls.h"

#include <algorithm>

namespace roadkiosk {

namespace {

constexpr SectionPhotoRow rows[] = {
    {"001", "FXML/LINTIMJAMBI.xml", 0},   {"002", "FXML/LINTIMJAMBI.xml", 1},   {"003", "FXML/LINTIMJAMBI.xml", 2},
    {"008", "FXML/LINTIMLAMPUNG.xml", 0}, {"042", "FXML/LINTIMLAMPUNG.xml", 1}, {"009", "FXML/LINTIMLAMPUNG.xml", 2},
    {"010", "FXML/LINTIMLAMPUNG.xml", 3},
};

constexpr FieldPattern fields[] = {
    {"T11N", "", "nolink", "Nomor ruas"},      {"T11R", "", "namaruas", "Nama ruas"},     {"T11S", "A", "staawal", "Stasiun awal"}, {"T11S", "B", "staakhir", "Stasiun akhir"},
    {"T11A", "A", "titikawal", "Titik awal"},  {"T11A", "B", "titikakhir", "Titik akhir"},  {"T11G", "A", "gpsawal", "Koordinat awal"}, {"T11G", "B", "gpsakhir", "Koordinat akhir"},
};

struct Photo {
    std::string_view view; // the letter after the code in the file name
    double x;
    double y;
    double scale;
};

constexpr Photo photos[] = {{"A", 250, 530, 1.45}, {"B", 250, 1120, 1.45}};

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
    navigator.applyAccessibilitySettings(idOf("T11G", code, "A"));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(row.dataFile), bindingsFor(fields, code, "inforuas", row.recordIndex));
    for (const Photo& photo : photos)
        navigator.placePicture(idOf("FOTO/", code, photo.view) + ".JPG", photo.x, photo.y, photo.scale);
    wireSectionControls(navigator, controls, row.code, SectionPictures::RemovedOnLeaving);
}

} // namespace

std::span<const SectionPhotoRow> sectionPhotoRows() { return rows; }
std::span<const FieldPattern> sectionPhotoFields() { return fields; }

void appendSectionPhotoScreens(ScreenCatalogue& catalogue)
{
    for (const SectionPhotoRow& row : rows) {
        ScreenRef screen = sectionPhotoScreen(row.code);
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          sectionScreenContent("SectionPhotoScreen", fieldsProperty({fields}, row.code.text()),
                                               controls, row.code),
                          [&row](ScreenNavigator& navigator) { setupSectionPhoto(navigator, row); }});
    }
    appendSectionNotices(catalogue, sectionPhotoScreen, "photo", [](SectionCode code) {
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionPhotoRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
