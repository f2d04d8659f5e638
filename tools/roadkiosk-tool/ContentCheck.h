#pragma once

#include "content/PictureSlot.h"
#include "content/XmlFileLoad.h"
#include "nav/ScreenCatalogue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace roadkiosk {

// What the kiosk reads, found by running every position's setup: the loads and picture slots of
// each screen, named by the screen's label.
struct ScreenLoad {
    std::string screen;
    XmlFileLoad load;
};
struct ScreenPicture {
    std::string screen;
    PictureSlot slot;
};
struct ScreenReading {
    std::vector<ScreenLoad> loads;
    std::vector<ScreenPicture> pictures;
    std::size_t screens = 0; // positions with a setup
};

ScreenReading discoverScreenReading(const ScreenCatalogue& catalogue);

enum class Severity { Error, Warning, Info };

// What a finding does to one field or one picture slot of one screen.
struct CheckEffect {
    enum class Kind {
        PlacedText,  // the field keeps the text its screen content gives it
        OtherRecord, // the field shows another record's value
        SameText,    // the field shows another record's value, which reads the same
        NoValue,     // the field's record index finds no value
        Shown,       // the field shows the value as it stands
        EmptySlot,   // the picture slot stays empty
        OffStage,    // the picture reaches past the stage
    };
    Kind kind;
    std::string screen;
    std::string target; // a field id, or a picture path

    friend bool operator==(const CheckEffect&, const CheckEffect&) = default;
};

struct CheckFinding {
    Severity severity = Severity::Error;
    std::string file;                       // relative to the content folder
    std::size_t line = 0;                   // from 1; 0: the whole file
    std::size_t column = 0;                 // from 1; 0: none
    std::optional<std::size_t> recordIndex; // the record index the finding is about
    std::string element;                    // the element the finding is about, if any
    std::string message;                    // one line, for a person
    std::vector<CheckEffect> effects;
};

struct CheckReport {
    std::string folder;
    bool folderReadable = true;
    std::vector<CheckFinding> findings; // the worst first
    std::size_t dataFiles = 0;
    std::size_t pictures = 0;
    std::size_t screens = 0;

    std::size_t count(Severity severity) const;
    // 0: nothing but information, 1: errors or warnings, 2: the folder cannot be read.
    int exitStatus() const;
};

// Reads a content folder as the kiosk does, through the catalogue's own setups and the record
// rule, and says what will go wrong on which screen.
CheckReport checkContent(const std::filesystem::path& folder, const ScreenCatalogue& catalogue);

// One line per finding, the worst first, then a summary line.
void printCheckText(const CheckReport& report, std::ostream& out);
// The same as one JSON document.
void printCheckJson(const CheckReport& report, std::ostream& out);

// The check verb on the kiosk's own timeline; gives the exit status.
int runContentCheck(const std::filesystem::path& folder, bool json, std::ostream& out);

} // namespace roadkiosk
