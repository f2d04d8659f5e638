#include "screens/sections/SectionScreens.h"

#include "nav/ScreenNavigator.h"

#include <algorithm>

namespace roadkiosk {

namespace {

constexpr SectionSurveyRow rows[] = {{"001", 0}, {"002", 1}, {"003", 2}};

// From the corridor file.
constexpr FieldPattern headerFields[] = {{"T13N", "", "nolink"}, {"T13R", "", "namaruas"}};

// From the survey file, in its element order.
constexpr FieldPattern surveyFields[] = {
    {"GL113", "", "kendgol1"},
    {"GL213", "", "kendgol2"},
    {"GL313", "", "kendgol3"},
    {"GL413", "", "kendgol4"},
    {"GL5A13", "", "kendgol5a"},
    {"GL5B13", "", "kendgol5b"},
    {"GL6A13", "", "kendgol6a"},
    {"GL6B13", "", "kendgol6b"},
    {"GL7A13", "", "kendgol7a"},
    {"GL7B13", "", "kendgol7b"},
    {"GL7C13", "", "kendgol7c"},
    {"AD13", "", "aadt"},
    {"ADTH13", "", "tahunatc"},
    {"RCSB13", "", "rcsbaik"},
    {"RCSS13", "", "rcssedang"},
    {"RCSRR13", "", "rcsrusakringan"},
    {"RCSRB13", "", "rcsrusakberat"},
    {"RCSBP13", "", "rcsbaikpersen"},
    {"RCSSP13", "", "rcssedangpersen"},
    {"RCSRRP13", "", "rcsrusakringanpersen"},
    {"RCSRBP13", "", "rcsrusakberatpersen"},
    {"RCSM13", "", "rcsmantap"},
    {"RCSTM13", "", "rcstidakmantap"},
    {"RCSMP13", "", "rcsmantappersen"},
    {"RCSTMP13", "", "rcstidakmantappersen"},
    {"RCSTH13", "", "tahunrcs"},
    {"NSB13", "", "nasraabaik"},
    {"NSS13", "", "nasraasedang"},
    {"NSRR13", "", "nasraarusakringan"},
    {"NSRB13", "", "nasraarusakberat"},
    {"NSBP13", "", "nasraabaikpersen"},
    {"NSSP13", "", "nasraasedangpersen"},
    {"NSRRP13", "", "nasraarusakringanpersen"},
    {"NSRBP13", "", "nasraarusakberatpersen"},
    {"NSM13", "", "nasraamantap"},
    {"NSTM13", "", "nasraatidakmantap"},
    {"NSMP13", "", "nasraamantappersen"},
    {"NSTMP13", "", "nasraatidakmantappersen"},
    {"NSTH13", "", "tahunnasraa"},
    {"RNLK13", "", "rnilebarkurang7"},
    {"RNLB13", "", "rnilebar7danlebih"},
    {"RNLKP13", "", "rnilebarkurang7persen"},
    {"RNLBP13", "", "rnilebar7danlebihpersen"},
    {"RND13", "", "rnidrainase"},
    {"RNTD13", "", "rnitidakdrainase"},
    {"RNDP13", "", "rnidrainasepersen"},
    {"RNTDP13", "", "rnitidakdrainasepersen"},
    {"RNTH13", "", "tahunrni"},
};

void setupSectionSurvey(ScreenNavigator& navigator, const SectionSurveyRow& row)
{
    const std::string_view code = row.code.text();
    navigator.stopDisplay();
    navigator.startXmlFileLoad(std::string(surveyCorridorFile),
                               bindingsFor(headerFields, code, "inforuas", row.recordIndex));
    navigator.startXmlFileLoad(std::string(surveyFile), bindingsFor(surveyFields, code, "surveyruas", row.recordIndex));
    // Every screen that leads here has removed its own pictures already.
    navigator.wireClick(idOf("BTIN13", code), Act::navigate(sectionInfoScreen(row.code)));
    navigator.wireClick(idOf("BTFT13", code), Act::navigate(sectionPhotoScreen(row.code)));
    navigator.wireClick(idOf("BTPT13", code), Act::navigate(sectionMapScreen(row.code)));
    navigator.wireClick(idOf("BTX13", code), Act::exit());
}

} // namespace

std::span<const SectionSurveyRow> sectionSurveyRows() { return rows; }
std::span<const FieldPattern> sectionSurveyHeaderFields() { return headerFields; }
std::span<const FieldPattern> sectionSurveyFields() { return surveyFields; }

void appendSectionSurveyScreens(ScreenCatalogue& catalogue)
{
    for (const SectionSurveyRow& row : rows) {
        ScreenRef screen = sectionSurveyScreen(row.code);
        catalogue.append({std::move(screen.scene), std::move(screen.label),
                          {"SectionSurveyScreen", {{"code", std::string(row.code.text())}}},
                          [&row](ScreenNavigator& navigator) { setupSectionSurvey(navigator, row); }});
    }
    appendSectionNotices(catalogue, sectionSurveyScreen, "survey", [](SectionCode code) {
        return std::any_of(std::begin(rows), std::end(rows), [&](const SectionSurveyRow& r) { return r.code == code; });
    });
}

} // namespace roadkiosk
