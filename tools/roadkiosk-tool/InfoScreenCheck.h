#pragma once

#include "nav/ScreenCatalogue.h"
#include "tools/roadkiosk-tool/CheckReport.h"
#include "tools/roadkiosk-tool/ScreenReading.h"

#include "content/XmlReading.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace roadkiosk {

class SectionsReader;

// The road-condition summary's lengths and the overview map's towns against the corridor files
// that the summary's rows name: each corridor's km, and the network's, against the sum of
// `panjang` over the records of its files; each town against the sections' `namaruas`. A file
// that a screen reads and the kiosk cannot read or parse is reported with the data files, and
// gives no warning here. The files are read by the data file check, in its one parse of each,
// through the readers given here; per file only the sums and the towns named are kept.
class InfoScreenCheck {
public:
    InfoScreenCheck(const ScreenCatalogue& catalogue, const ScreenReading& reading);
    ~InfoScreenCheck();
    InfoScreenCheck(const InfoScreenCheck&) = delete;
    InfoScreenCheck& operator=(const InfoScreenCheck&) = delete;

    // Every corridor file the summary names, each once.
    const std::vector<std::string>& files() const { return files_; }
    // What gathers the sums and names of `file`; none when the summary names no such file.
    XmlEvents* readerFor(const std::string& file);
    // A file that gave no document, and why.
    void unread(const std::string& file, const std::string& trouble);
    std::vector<CheckFinding> findings();

private:
    struct Figure;
    struct Town;
    const ScreenReading& reading_;
    std::string summaryScreen_, mapScreen_;
    std::vector<Figure> figures_;
    std::vector<Town> towns_;
    std::vector<std::string> files_;
    std::map<std::string, std::unique_ptr<SectionsReader>> readers_;
    std::map<std::string, std::string> unread_; // file, trouble
};

} // namespace roadkiosk
