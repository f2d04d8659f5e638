#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"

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

void setupSectionPhoto(ScreenNavigator& navigator, const SectionPhotoRow& row)
{
    const std::string id = sectionId(row.code);
    navigator.applyAccessibilitySettings(idOf("T11G", row.code, "A"));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(row.dataFile), bindingsFor(fields, row.code, "inforuas", row.recordIndex));
    for (const Photo& photo : photos)
        navigator.placePicture(idOf("FOTO/", row.code, photo.view) + ".JPG", photo.x, photo.y, photo.scale);
    navigator.wireClick(idOf("BTIN11", row.code), Act::removePicturesThenNavigate({"rs" + id, "Scene 4"}));
    navigator.wireClick(idOf("BTS11", row.code), Act::removePicturesThenNavigate({"sv" + id, "Scene 13"}));
    navigator.wireClick(idOf("BTPT11", row.code), Act::removePicturesThenNavigate({"pt" + id, "Scene 12"}));
    navigator.wireClick(idOf("BTX", row.code), Act::exit());
}

} // namespace

std::span<const SectionPhotoRow> sectionPhotoRows() { return rows; }
std::span<const FieldPattern> sectionPhotoFields() { return fields; }

void appendSectionPhotoScreens(ScreenCatalogue& catalogue)
{
    for (const SectionPhotoRow& row : rows)
        catalogue.append({"Scene 11", "ft" + sectionId(row.code), {"SectionPhotoScreen", {{"code", std::string(row.code)}, fieldsProperty({fields}, row.code)}},
                          [&row](ScreenNavigator& navigator) { setupSectionPhoto(navigator, row); }});
    appendSectionNotices(catalogue, "Scene 11", "ft", "photo", [](std::string_view code) {
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionPhotoRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
