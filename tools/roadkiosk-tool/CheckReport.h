#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace roadkiosk {

enum class Severity { Error, Warning, Info };

// What a finding does to one field or one picture slot of one screen.
struct CheckEffect {
    enum class Kind {
        PlacedText,  // the field keeps the text its screen content gives it
        OtherRecord, // the field shows another record's value
        SameText,    // the field shows another record's value, which reads the same
        PartOfItsText, // the field shows only the first part of its own record's text
        NoValue,     // the field's record index finds no value
        Shown,       // the field shows the value as it stands
        EmptySlot,   // the picture slot stays empty
        OffStage,    // the picture reaches past the stage
        Covered,     // a picture lies over the control or picture
        OtherEntry,  // a list entry's text names another record than the screen it opens
        OtherFigure, // a summary figure differs from the sum of its data
        UnknownTown, // a town of the map that no section of the data names
    };
    Kind kind;
    std::string screen;
    std::string target; // a field id, a picture path, a control, a summary's corridor or a town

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

} // namespace roadkiosk
