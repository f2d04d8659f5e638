#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/FieldPattern.h"
#include "screens/ScreenLabels.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// A section info screen ("rs<id>", "Scene 4").
struct SectionInfoRow {
    SectionCode code;
    std::string_view dataFile;
    std::size_t recordIndex;
    std::string_view listPage;
    bool settingsStep;
};

// A section photo screen ("ft<id>", "Scene 11").
struct SectionPhotoRow {
    SectionCode code;
    std::string_view dataFile;
    std::size_t recordIndex;
};

// A section map screen ("pt<id>", "Scene 12").
struct SectionMapRow {
    SectionCode code;
    std::string_view dataFile;
    std::size_t recordIndex;
};
// Its one map: "PETA/P001A.JPG".
std::string sectionMapPicture(SectionCode code);

// A section survey screen ("sv<id>", "Scene 13"); one record index for both files.
struct SectionSurveyRow {
    SectionCode code;
    std::size_t recordIndex;
};

std::span<const SectionInfoRow> sectionInfoRows();
std::span<const FieldPattern> sectionInfoFields();
std::span<const SectionPhotoRow> sectionPhotoRows();
std::span<const FieldPattern> sectionPhotoFields();
std::span<const SectionMapRow> sectionMapRows();
std::span<const FieldPattern> sectionMapFields();
std::span<const SectionSurveyRow> sectionSurveyRows();
std::span<const FieldPattern> sectionSurveyHeaderFields();
std::span<const FieldPattern> sectionSurveyFields();

inline constexpr std::string_view surveyFile = "FXML/SURVEYLINTIMJAMBI.xml";
inline constexpr std::string_view surveyCorridorFile = "FXML/LINTIMJAMBI.xml";

void appendSectionInfoScreens(ScreenCatalogue& catalogue);

// A label without a setup (the family's screen of the section) for every section, in the order of
// the info screens, that has no screen of its own in the scene, then the trailing notice positions.
// Each shows the scene's notice, so the display passes through one steady notice and comes to
// rest after them.
void appendSectionNotices(ScreenCatalogue& catalogue, ScreenRef (*screenOf)(SectionCode), std::string_view kind,
                          const std::function<bool(SectionCode code)>& hasScreen);
// Each appends its screens, then a notice position for every section without such a screen.
void appendSectionPhotoScreens(ScreenCatalogue& catalogue);
void appendSectionMapScreens(ScreenCatalogue& catalogue);
void appendSectionSurveyScreens(ScreenCatalogue& catalogue);

} // namespace roadkiosk
