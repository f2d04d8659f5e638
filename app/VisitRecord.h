#pragma once

#include "screens/ScreenLabels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roadkiosk {

// The families of screens a visitor opens, by the scene that holds each. Only counts are kept,
// so nothing in the record tells one visitor from another.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 15> screenFamilies{{
    {scenes::mainMenu, "main-menu"},
    {scenes::corridorList, "corridor-list"},
    {scenes::sectionInfo, "section-info"},
    {scenes::overviewMap, "overview-map"},
    {scenes::bridgeList, "bridge-list"},
    {scenes::homeAndExit, "home-and-exit"},
    {scenes::animation, "animation"},
    {scenes::sectionBridges, "section-bridges"},
    {scenes::sectionPhoto, "section-photo"},
    {scenes::sectionMap, "section-map"},
    {scenes::sectionSurvey, "section-survey"},
    {scenes::website, "website"},
    {scenes::roadConditions, "road-conditions"},
    {scenes::bridgeInfo, "bridge-info"},
    {scenes::bridgePhoto, "bridge-photo"},
}};

// The family of a scene's screens; none for the introduction, which no visitor opens.
std::optional<std::size_t> familyOfScene(std::string_view scene);

// What the kiosk keeps across its restarts (KELUAR restarts it for every visitor): when the screen
// was last touched (seconds since the epoch, 0 for never) and how often a visitor opened a screen
// of each family, in the order of `screenFamilies`.
struct VisitRecord {
    std::int64_t lastTouch = 0;
    std::array<std::uint64_t, screenFamilies.size()> visits{};

    friend bool operator==(const VisitRecord&, const VisitRecord&) = default;
};

// The record's file: small, line by line, and read as strictly as it is written, since root's
// tools read what the kiosk's user may have changed.
inline constexpr const char* visitRecordFile = "visits";
inline constexpr std::size_t visitRecordLargest = 4096;

std::string visitRecordText(const VisitRecord& record);

// None when the text is not a record as written: a bad line spoils the whole, so that nothing
// half-read is counted on.
std::optional<VisitRecord> parseVisitRecord(std::string_view text);

// Reads `visits` in the folder open as `folder`, never through a link, a fifo or a file larger
// than a record can be. None when there is none or it is not a record.
std::optional<VisitRecord> readVisitRecord(int folder);

// Writes the record as a new file beside the old one and renames it over: a reader, or a kiosk
// killed in between, finds the old record or the new, never a mixture. False when it could not.
bool writeVisitRecord(int folder, const VisitRecord& record);

} // namespace roadkiosk
