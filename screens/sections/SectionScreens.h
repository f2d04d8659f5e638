#pragma once

#include "nav/ScreenCatalogue.h"
#include "screens/FieldPattern.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace roadkiosk {

// A SectionCode without its leading zeros, as screen labels write it: "0041A" -> "41A".
std::string sectionId(std::string_view code);

// A section info screen ("rs<id>", "Scene 4").
struct SectionInfoRow {
    std::string_view code;
    std::string_view dataFile;
    std::size_t recordIndex;
    std::string_view listPage;
    bool settingsStep;
};

// A section photo screen ("ft<id>", "Scene 11").
struct SectionPhotoRow {
    std::string_view code;
    std::string_view dataFile;
    std::size_t recordIndex;
};

// A section map screen ("pt<id>", "Scene 12").
struct SectionMapRow {
    std::string_view code;
    std::string_view dataFile;
    std::size_t recordIndex;
    std::string_view mapPicture;
};

// A section survey screen ("sv<id>", "Scene 13"); one record index for both files.
struct SectionSurveyRow {
    std::string_view code;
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

// A label without a setup ("ft<id>", "pt<id>", "sv<id>") for every section, in the order of the
// info screens, that has no screen of its own in the scene, then the trailing notice positions.
// Each shows the scene's notice, so the display passes through one steady notice and comes to
// rest after them.
void appendSectionNotices(ScreenCatalogue& catalogue, std::string_view scene, std::string_view labelPrefix,
                          std::string_view kind, const std::function<bool(std::string_view code)>& hasScreen);
// Each appends its screens, then a notice position for every section without such a screen.
void appendSectionPhotoScreens(ScreenCatalogue& catalogue);
void appendSectionMapScreens(ScreenCatalogue& catalogue);
void appendSectionSurveyScreens(ScreenCatalogue& catalogue);

} // namespace roadkiosk
