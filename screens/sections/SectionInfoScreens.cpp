#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/sections/SectionControls.h"

namespace roadkiosk {

namespace {

// The 88 road sections, in the order of their screens in "Scene 4".
constexpr SectionInfoRow rows[] = {
    {"001", "FXML/LINTIMJAMBI.xml", 0, "ruaslintim", true},
    {"002", "FXML/LINTIMJAMBI.xml", 1, "ruaslintim", false},
    {"003", "FXML/LINTIMJAMBI.xml", 2, "ruaslintim", false},
    {"008", "FXML/LINTIMLAMPUNG.xml", 0, "ruaslintim", true},
    {"042", "FXML/LINTIMLAMPUNG.xml", 1, "ruaslintim", false},
    {"009", "FXML/LINTIMLAMPUNG.xml", 2, "ruaslintim", false},
    {"010", "FXML/LINTIMLAMPUNG.xml", 3, "ruaslintim", true},
    {"011", "FXML/LINTENGJAMBI.xml", 0, "ruaslintengj", true},
    {"012", "FXML/LINTENGJAMBI.xml", 1, "ruaslintengj", true},
    {"013", "FXML/LINTENGJAMBI.xml", 2, "ruaslintengj", true},
    {"01311", "FXML/LINTENGJAMBI.xml", 3, "ruaslintengj", true},
    {"01411", "FXML/LINTENGJAMBI.xml", 4, "ruaslintengj", true},
    {"01511", "FXML/LINTENGJAMBI.xml", 5, "ruaslintengj", true},
    {"015", "FXML/LINTENGJAMBI.xml", 6, "ruaslintengj", true},
    {"016", "FXML/LINTENGJAMBI.xml", 7, "ruaslintengj", true},
    {"017", "FXML/LINTENGJAMBI.xml", 8, "ruaslintengj", true},
    {"018", "FXML/LINTENGJAMBI.xml", 9, "ruaslintengj", true},
    {"019", "FXML/LINTENGJAMBI.xml", 10, "ruaslintengj", true},
    {"01911", "FXML/LINTENGJAMBI.xml", 11, "ruaslintengj", true},
    {"01912", "FXML/LINTENGJAMBI.xml", 12, "ruaslintengj", true},
    {"02011", "FXML/LINTENGJAMBI.xml", 13, "ruaslintengj", true},
    {"02012", "FXML/LINTENGJAMBI.xml", 14, "ruaslintengj", true},
    {"020", "FXML/LINTENGJAMBI.xml", 15, "ruaslintengj", true},
    {"03012", "FXML/LINTENGJAMBI.xml", 16, "ruaslintengj", true},
    {"03011", "FXML/LINTENGJAMBI.xml", 17, "ruaslintengj", true},
    {"03111", "FXML/LINTENGJAMBI.xml", 18, "ruaslintengj", true},
    {"021", "FXML/LINTENGLAMPUNG.xml", 0, "ruaslintengl", true},
    {"02111", "FXML/LINTENGLAMPUNG.xml", 1, "ruaslintengl", true},
    {"022", "FXML/LINTENGLAMPUNG.xml", 2, "ruaslintengl", true},
    {"02311", "FXML/LINTENGLAMPUNG.xml", 3, "ruaslintengl", true},
    {"02411", "FXML/LINTENGLAMPUNG.xml", 4, "ruaslintengl", true},
    {"025", "FXML/LINTENGLAMPUNG.xml", 5, "ruaslintengl", true},
    {"026", "FXML/LINTENGLAMPUNG.xml", 6, "ruaslintengl", true},
    {"027", "FXML/LINHUBI.xml", 0, "ruashub12", true},
    {"028", "FXML/LINHUBI.xml", 1, "ruashub12", true},
    {"02811", "FXML/LINHUBI.xml", 2, "ruashub12", true},
    {"02911", "FXML/LINHUBI.xml", 3, "ruashub12", true},
    {"029", "FXML/LINHUBI.xml", 4, "ruashub12", true},
    {"030", "FXML/LINHUBI.xml", 5, "ruashub12", true},
    {"032", "FXML/LINHUBII.xml", 0, "ruashub12", true},
    {"03211", "FXML/LINHUBII.xml", 1, "ruashub12", true},
    {"03311", "FXML/LINHUBII.xml", 2, "ruashub12", true},
    {"033", "FXML/LINHUBII.xml", 3, "ruashub12", true},
    {"034", "FXML/LINHUBII.xml", 4, "ruashub12", true},
    {"035", "FXML/LINHUBII.xml", 5, "ruashub12", true},
    {"02015", "FXML/LINHUBIII.xml", 0, "ruashub34", true},
    {"02016", "FXML/LINHUBIII.xml", 1, "ruashub34", true},
    {"03611", "FXML/LINHUBIII.xml", 2, "ruashub34", true},
    {"036", "FXML/LINHUBIII.xml", 3, "ruashub34", true},
    {"037", "FXML/LINHUBIII.xml", 4, "ruashub34", true},
    {"038", "FXML/LINHUBIII.xml", 5, "ruashub34", true},
    {"041", "FXML/LINHUBIV.xml", 0, "ruashub34", true},
    {"044", "FXML/LINHUBIV.xml", 1, "ruashub34", true},
    {"045", "FXML/LINHUBIV.xml", 2, "ruashub34", true},
    {"046", "FXML/LINHUBIV.xml", 3, "ruashub34", true},
    {"047", "FXML/LINHUBIV.xml", 4, "ruashub34", true},
    {"004", "FXML/LINMETRO.xml", 0, "ruasmetro1", true},
    {"00411", "FXML/LINMETRO.xml", 1, "ruasmetro1", true},
    {"00412", "FXML/LINMETRO.xml", 2, "ruasmetro1", true},
    {"00413", "FXML/LINMETRO.xml", 3, "ruasmetro1", true},
    {"00414", "FXML/LINMETRO.xml", 4, "ruasmetro1", true},
    {"00415", "FXML/LINMETRO.xml", 5, "ruasmetro1", true},
    {"00416", "FXML/LINMETRO.xml", 6, "ruasmetro1", true},
    {"00417", "FXML/LINMETRO.xml", 7, "ruasmetro1", true},
    {"00418", "FXML/LINMETRO.xml", 8, "ruasmetro1", true},
    {"00419", "FXML/LINMETRO.xml", 9, "ruasmetro1", true},
    {"0041A", "FXML/LINMETRO.xml", 10, "ruasmetro1", true},
    {"0041B", "FXML/LINMETRO.xml", 11, "ruasmetro1", true},
    {"0041C", "FXML/LINMETRO.xml", 12, "ruasmetro1", true},
    {"0041D", "FXML/LINMETRO.xml", 13, "ruasmetro1", true},
    {"005", "FXML/LINMETRO.xml", 14, "ruasmetro1", true},
    {"00511", "FXML/LINMETRO.xml", 15, "ruasmetro1", true},
    {"00512", "FXML/LINMETRO.xml", 16, "ruasmetro1", true},
    {"00513", "FXML/LINMETRO.xml", 17, "ruasmetro1", true},
    {"00514", "FXML/LINMETRO.xml", 18, "ruasmetro1", true},
    {"00515", "FXML/LINMETRO.xml", 19, "ruasmetro1", true},
    {"00516", "FXML/LINMETRO.xml", 20, "ruasmetro2", true},
    {"00611", "FXML/LINMETRO.xml", 21, "ruasmetro2", true},
    {"00612", "FXML/LINMETRO.xml", 22, "ruasmetro2", true},
    {"00613", "FXML/LINMETRO.xml", 23, "ruasmetro2", true},
    {"00614", "FXML/LINMETRO.xml", 24, "ruasmetro2", true},
    {"00615", "FXML/LINMETRO.xml", 25, "ruasmetro2", true},
    {"00616", "FXML/LINMETRO.xml", 26, "ruasmetro2", true},
    {"039", "FXML/LINMETRO.xml", 27, "ruasmetro2", true},
    {"03911", "FXML/LINMETRO.xml", 28, "ruasmetro2", true},
    {"040", "FXML/LINMETRO.xml", 29, "ruasmetro2", true},
    {"04311", "FXML/LINMETRO.xml", 30, "ruasmetro2", true},
    {"007", "FXML/LINMETRO.xml", 31, "ruasmetro2", true},
};

// Applied in this order, all at the row's record index.
constexpr FieldPattern fields[] = {
    {"T4R", "", "namaruas", "Nama ruas"},       {"T4N", "", "nolink", "Nomor ruas"},        {"T4K", "A", "kmawal", "KM awal"},
    {"T4K", "B", "kmakhir", "KM akhir"},       {"T4P", "A", "panjang", "Panjang (km)"},      {"T4P", "B", "panjangsurvey", "Panjang survei (km)"},
    {"T4A", "A", "titikawal", "Titik awal"},     {"T4A", "B", "titikakhir", "Titik akhir"},   {"T4G", "A", "gpsawal", "Koordinat awal"},
    {"T4G", "B", "gpsakhir", "Koordinat akhir"},      {"T4T", "", "tipe", "Tipe jalan"},          {"T4L", "", "lintas", "Lintas"},
    {"T4KK", "", "kota", "Kabupaten/kota"},          {"T4S", "", "statusruas", "Status"},    {"T4F", "", "fungsi", "Fungsi"},
    {"T4M", "", "mst", "MST"},
};

// The ways on to the section's other screens, and the footer's, in the order they are wired.
constexpr SectionControl controls[] = {
    {"photosId", "BTFT4", SectionWay::Photos}, {"mapId", "BTPT4", SectionWay::Map},
    {"surveyId", "BTS4", SectionWay::Survey},  {"homeId", "BTH", SectionWay::Home},
    {"exitId", "BTX", SectionWay::Exit},       {"backId", "F", SectionWay::Back},
};

void setupSectionInfo(ScreenNavigator& navigator, const SectionInfoRow& row)
{
    const std::string_view code = row.code.text();
    if (row.settingsStep)
        navigator.applyAccessibilitySettings(idOf("T4G", code, "A"));
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(row.dataFile), bindingsFor(fields, code, "inforuas", row.recordIndex));
    wireSectionControls(navigator, controls, row.code, SectionPictures::None, corridorListPage(row.listPage));
}

} // namespace

std::span<const SectionInfoRow> sectionInfoRows() { return rows; }
std::span<const FieldPattern> sectionInfoFields() { return fields; }

void appendSectionInfoScreens(ScreenCatalogue& catalogue)
{
    for (const SectionInfoRow& row : rows) {
        ScreenRef screen = sectionInfoScreen(row.code);
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          sectionScreenContent("SectionInfoScreen", fieldsProperty({fields}, row.code.text()),
                                               controls, row.code),
                          [&row](ScreenNavigator& navigator) { setupSectionInfo(navigator, row); }});
    }
}

// Unlabelled notice positions after the last label of a run. At 30 positions a second the last
// label's notice then stays 46 ticks, 1.5 s even with the stage's timer rounding a tick down to
// 33 ms; the first of 85 labels stays 130 ticks, 4.3 s.
constexpr std::size_t trailingNoticePositions = 45;

void appendSectionNotices(ScreenCatalogue& catalogue, ScreenRef (*screenOf)(SectionCode), std::string_view kind,
                          const std::function<bool(SectionCode code)>& hasScreen)
{
    const ScreenContent notice{"Notice", {{"kind", std::string(kind)}}};
    const std::string scene = screenOf(rows[0].code).scene;
    for (const SectionInfoRow& row : rows)
        if (!hasScreen(row.code))
            catalogue.append({scene, screenOf(row.code).label, notice, {}});
    // Without these, the labels near the end of the run would pass in a tick or two.
    for (std::size_t i = 0; i < trailingNoticePositions; ++i)
        catalogue.append({scene, {}, notice, {}});
}

} // namespace roadkiosk
