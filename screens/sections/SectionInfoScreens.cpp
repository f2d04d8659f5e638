#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/menu/CorridorLists.h"
#include "screens/sections/RoadSections.h"
#include "screens/sections/SectionControls.h"

#include <algorithm>

namespace roadkiosk {

namespace {

// One data sheet for every road section, listed by the page whose entries hold its code.
constexpr auto rows = rowsOfSections<SectionInfoRow>([](const RoadSection& section) {
    return SectionInfoRow{section.code, section.dataFile, section.recordIndex, listPageOf(section.code),
                          section.settingsStep};
});
static_assert(std::ranges::none_of(rows, [](const SectionInfoRow& row) { return row.listPage.empty(); }),
              "every section is listed by a corridor list page");
static_assert([] {
    std::size_t listed = 0;
    for (const CorridorListPageRow& page : corridorPages)
        listed += page.entries.size();
    return listed == std::size(rows);
}(), "every entry of the corridor lists is one section");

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
    wireSectionControls(navigator, controls, row.code, ScreenPictures::None, corridorListPage(row.listPage));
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
