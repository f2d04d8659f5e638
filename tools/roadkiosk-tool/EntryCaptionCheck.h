#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include "content/XmlReading.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace roadkiosk {

class PlacedValues;

// The entries of the list screens against the record that the screen each opens will show: the
// entry's text must hold that record's name and number as the data sheet shows them. An entry
// that opens nothing, or a screen that binds no name, is not looked at. The files are read by
// the data file check, in its one parse of each, through the readers given here.
class EntryCaptionCheck {
public:
    EntryCaptionCheck(const ScreenCatalogue& catalogue, const ScreenReading& reading, const ScreenLayouts& layouts);
    ~EntryCaptionCheck();
    EntryCaptionCheck(const EntryCaptionCheck&) = delete;
    EntryCaptionCheck& operator=(const EntryCaptionCheck&) = delete;

    // What gathers the values of `file` that the entries are held to; none when no entry is.
    XmlEvents* readerFor(const std::string& file);
    // Once the files are read: `parsed` names those that gave a document.
    std::vector<CheckFinding> findings(const std::set<std::string>& parsed);

private:
    struct Entry;
    std::vector<Entry> entries_;
    std::map<std::string, std::unique_ptr<PlacedValues>> readers_; // by file
};

} // namespace roadkiosk
