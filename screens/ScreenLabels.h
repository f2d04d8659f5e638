#pragma once

#include "nav/Act.h"
#include "nav/ScreenRef.h"

#include <string>
#include <string_view>
#include <utility>

namespace roadkiosk {

// The scenes of the timeline, by what they hold. A misspelt name does not compile, where a
// misspelt text would name a scene that holds nothing.
namespace scenes {
inline constexpr std::string_view introduction = "Scene 1";
inline constexpr std::string_view mainMenu = "Scene 2";
inline constexpr std::string_view corridorList = "Scene 3";
inline constexpr std::string_view sectionInfo = "Scene 4";
inline constexpr std::string_view overviewMap = "Scene 5";
inline constexpr std::string_view bridgeList = "Scene 6";
inline constexpr std::string_view homeAndExit = "Scene 7";
inline constexpr std::string_view animation = "Scene 9";
inline constexpr std::string_view sectionBridges = "Scene 10";
inline constexpr std::string_view sectionPhoto = "Scene 11";
inline constexpr std::string_view sectionMap = "Scene 12";
inline constexpr std::string_view sectionSurvey = "Scene 13";
inline constexpr std::string_view website = "Scene 14";
inline constexpr std::string_view roadConditions = "Scene 15";
inline constexpr std::string_view bridgeInfo = "Scene 16";
inline constexpr std::string_view bridgePhoto = "Scene 17";
} // namespace scenes

// A road section's code with its leading zeros, as field ids carry it: "001", "01311", "0041A".
// Not a string, so that a code cannot stand where a label wants the id.
class SectionCode {
public:
    constexpr SectionCode(const char* code) : code_(code) {} // so that rows read {"001", ...}
    constexpr explicit SectionCode(std::string_view code) : code_(code) {}

    constexpr std::string_view text() const { return code_; }
    // Without its leading zeros, as labels write it: "0041A" -> "41A". A code of zeros only stays.
    constexpr std::string_view id() const
    {
        const std::size_t first = code_.find_first_not_of('0');
        return first == std::string_view::npos ? code_ : code_.substr(first);
    }

    friend constexpr bool operator==(SectionCode, SectionCode) = default;

private:
    std::string_view code_;
};

// A bridge's code, as its labels and field ids carry it whole: "001006".
class BridgeCode {
public:
    constexpr BridgeCode(const char* code) : code_(code) {} // so that rows read {"001001", ...}
    constexpr explicit BridgeCode(std::string_view code) : code_(code) {}

    constexpr std::string_view text() const { return code_; }

    friend constexpr bool operator==(BridgeCode, BridgeCode) = default;

private:
    std::string_view code_;
};

// One constructor per label pattern, so that each pattern and its scene are written once.
inline ScreenRef screenIn(std::string_view scene, std::string_view prefix, std::string_view rest = {})
{
    std::string label(prefix);
    label += rest;
    return {std::move(label), std::string(scene)};
}

inline ScreenRef mainMenuScreen() { return screenIn(scenes::mainMenu, "menu"); }
inline ScreenRef corridorListPage(std::string_view label) { return screenIn(scenes::corridorList, label); }
inline ScreenRef sectionInfoScreen(SectionCode code) { return screenIn(scenes::sectionInfo, "rs", code.id()); }
inline ScreenRef sectionPhotoScreen(SectionCode code) { return screenIn(scenes::sectionPhoto, "ft", code.id()); }
inline ScreenRef sectionMapScreen(SectionCode code) { return screenIn(scenes::sectionMap, "pt", code.id()); }
inline ScreenRef sectionSurveyScreen(SectionCode code) { return screenIn(scenes::sectionSurvey, "sv", code.id()); }
inline ScreenRef bridgeListPage(std::string_view label) { return screenIn(scenes::bridgeList, label); }
inline ScreenRef sectionBridgePage(std::string_view label) { return screenIn(scenes::sectionBridges, label); }
inline ScreenRef bridgeInfoScreen(BridgeCode code) { return screenIn(scenes::bridgeInfo, "jb", code.text()); }
// Page 'a', 'b' or 'c' of a bridge's photos: "fta001001".
inline ScreenRef bridgePhotoPage(char page, BridgeCode code)
{
    const char prefix[] = {'f', 't', page};
    return screenIn(scenes::bridgePhoto, std::string_view(prefix, 3), code.text());
}

// Every Home button of the system leads here.
inline Act homeAct() { return Act::navigate(mainMenuScreen()); }

} // namespace roadkiosk
