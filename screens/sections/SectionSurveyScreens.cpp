/*
 * Builds one survey screen for each road section marked as having a survey, working from constant
 * tables. Each row becomes a catalogue entry made of two parts: content that lists the fields and
 * controls, and a setup that receives the navigator. The setup starts loading two XML files, the
 * corridor's and the survey's, and picks the section's record in both by the same index. Content
 * and setup read the same field and control tables, so an element or button named in one is also
 * known to the other.
 */
#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"
#include "screens/sections/RoadSections.h"
#include "screens/sections/SectionControls.h"

#include <algorithm>

namespace roadkiosk {

namespace {

// Only the code and the index are kept from a section, because both file names are fixed for this
// kind of screen. The table has static storage, which the setups stored in the catalogue rely on.
constexpr auto rows = rowsOfSectionsWith<&SectionScreens::survey, SectionSurveyRow>(
    [](const RoadSection& section) { return SectionSurveyRow{section.code, section.recordIndex}; });
// The survey file holds the records of one corridor, in the corridor file's order.
static_assert(std::ranges::all_of(roadSections, [](const RoadSection& section) {
    // Reads as "a survey implies this corridor": a section without a survey passes whatever its
    // data file is. The setup loads the corridor file by its fixed name, so a section from another
    // corridor would get its number and name from the wrong road's record.
    return !section.screens.survey || section.dataFile == surveyCorridorFile;
}), "a section with a survey lies in the survey's corridor");

// From the corridor file.
constexpr FieldPattern headerFields[] = {{"T13N", "", "nolink", "Nomor ruas"}, {"T13R", "", "namaruas", "Nama ruas"}};

// From the survey file, in its element order.
constexpr FieldPattern surveyFields[] = {
    {"GL113", "", "kendgol1", "Golongan 1"},
    {"GL213", "", "kendgol2", "Golongan 2"},
    {"GL313", "", "kendgol3", "Golongan 3"},
    {"GL413", "", "kendgol4", "Golongan 4"},
    {"GL5A13", "", "kendgol5a", "Golongan 5A"},
    {"GL5B13", "", "kendgol5b", "Golongan 5B"},
    {"GL6A13", "", "kendgol6a", "Golongan 6A"},
    {"GL6B13", "", "kendgol6b", "Golongan 6B"},
    {"GL7A13", "", "kendgol7a", "Golongan 7A"},
    {"GL7B13", "", "kendgol7b", "Golongan 7B"},
    {"GL7C13", "", "kendgol7c", "Golongan 7C"},
    {"AD13", "", "aadt", "LHR"},
    {"ADTH13", "", "tahunatc", "Tahun hitung"},
    {"RCSB13", "", "rcsbaik", "Baik RCS (m)"},
    {"RCSS13", "", "rcssedang", "Sedang RCS (m)"},
    {"RCSRR13", "", "rcsrusakringan", "Rusak ringan RCS (m)"},
    {"RCSRB13", "", "rcsrusakberat", "Rusak berat RCS (m)"},
    {"RCSBP13", "", "rcsbaikpersen", "Baik RCS (%)"},
    {"RCSSP13", "", "rcssedangpersen", "Sedang RCS (%)"},
    {"RCSRRP13", "", "rcsrusakringanpersen", "Rusak ringan RCS (%)"},
    {"RCSRBP13", "", "rcsrusakberatpersen", "Rusak berat RCS (%)"},
    {"RCSM13", "", "rcsmantap", "Mantap RCS (m)"},
    {"RCSTM13", "", "rcstidakmantap", "Tidak mantap RCS (m)"},
    {"RCSMP13", "", "rcsmantappersen", "Mantap RCS (%)"},
    {"RCSTMP13", "", "rcstidakmantappersen", "Tidak mantap RCS (%)"},
    {"RCSTH13", "", "tahunrcs", "Waktu survei RCS"},
    {"NSB13", "", "nasraabaik", "Baik NASRAA (m)"},
    {"NSS13", "", "nasraasedang", "Sedang NASRAA (m)"},
    {"NSRR13", "", "nasraarusakringan", "Rusak ringan NASRAA (m)"},
    {"NSRB13", "", "nasraarusakberat", "Rusak berat NASRAA (m)"},
    {"NSBP13", "", "nasraabaikpersen", "Baik NASRAA (%)"},
    {"NSSP13", "", "nasraasedangpersen", "Sedang NASRAA (%)"},
    {"NSRRP13", "", "nasraarusakringanpersen", "Rusak ringan NASRAA (%)"},
    {"NSRBP13", "", "nasraarusakberatpersen", "Rusak berat NASRAA (%)"},
    {"NSM13", "", "nasraamantap", "Mantap NASRAA (m)"},
    {"NSTM13", "", "nasraatidakmantap", "Tidak mantap NASRAA (m)"},
    {"NSMP13", "", "nasraamantappersen", "Mantap NASRAA (%)"},
    {"NSTMP13", "", "nasraatidakmantappersen", "Tidak mantap NASRAA (%)"},
    {"NSTH13", "", "tahunnasraa", "Waktu survei NASRAA"},
    {"RNLK13", "", "rnilebarkurang7", "Lebar < 7 m (m)"},
    {"RNLB13", "", "rnilebar7danlebih", "Lebar \u2265 7 m (m)"},
    {"RNLKP13", "", "rnilebarkurang7persen", "Lebar < 7 m (%)"},
    {"RNLBP13", "", "rnilebar7danlebihpersen", "Lebar \u2265 7 m (%)"},
    {"RND13", "", "rnidrainase", "Drainase (m)"},
    {"RNTD13", "", "rnitidakdrainase", "Tanpa drainase (m)"},
    {"RNDP13", "", "rnidrainasepersen", "Drainase (%)"},
    {"RNTDP13", "", "rnitidakdrainasepersen", "Tanpa drainase (%)"},
    {"RNTH13", "", "tahunrni", "Tahun survei"},
};

// The ways on to the section's other screens, and the footer's exit, in the order they are wired.
constexpr SectionControl controls[] = {
    {"infoId", "BTIN13", SectionWay::Info},
    {"photosId", "BTFT13", SectionWay::Photos},
    {"mapId", "BTPT13", SectionWay::Map},
    {"exitId", "BTX13", SectionWay::Exit},
};

void setupSectionSurvey(ScreenNavigator& navigator, const SectionSurveyRow& row)
{
    const std::string_view code = row.code.text();
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(surveyCorridorFile),
                               bindingsFor(headerFields, code, "inforuas", row.recordIndex));
    // The index is the one used for the corridor file: a row with recordIndex 5 binds inforuas 5
    // there and surveyruas 5 here. This holds only while both files list their records in the same
    // order, so a record inserted in one must be inserted at the same place in the other.
    navigator.startXmlFileLoad(std::string(surveyFile), bindingsFor(surveyFields, code, "surveyruas", row.recordIndex));
    // Every screen that leads here has removed its own pictures already.
    wireSectionControls(navigator, controls, row.code, ScreenPictures::None);
}

} // namespace

std::span<const SectionSurveyRow> sectionSurveyRows() { return rows; }
std::span<const FieldPattern> sectionSurveyHeaderFields() { return headerFields; }
std::span<const FieldPattern> sectionSurveyFields() { return surveyFields; }

void appendSectionSurveyScreens(ScreenCatalogue& catalogue)
{
    for (const SectionSurveyRow& row : rows) {
        ScreenRef screen = sectionSurveyScreen(row.code);
        // The setup captures the row by reference. That refers to the element of the static table,
        // not to the loop's own variable, so it stays valid after this function returns. The
        // header fields come before the survey fields in the content.
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          sectionScreenContent("SectionSurveyScreen",
                                               fieldsProperty({headerFields, surveyFields}, row.code.text()), controls,
                                               row.code),
                          [&row](ScreenNavigator& navigator) { setupSectionSurvey(navigator, row); }});
    }
    // Must follow the loop, so that the notices lie after the last real screen.
    appendSectionNotices(catalogue, sectionSurveyScreen, "survey", [](SectionCode code) {
        // Searches the same table the loop went through, so a section gets either a screen or a
        // notice, not both. With an empty table every section would get a notice.
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionSurveyRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
