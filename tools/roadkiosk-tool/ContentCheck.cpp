/*
 * Holds a content folder against what the screens of a catalogue load from it. checkContent first
 * makes sure the folder can be listed, then groups the loads by data file and the slots by
 * picture, so that each file and picture is examined once for all screens using it, and collects
 * the findings of the single checks in one sorted report. runContentCheck prints that report,
 * while passCheckGate uses it to decide whether another command may go ahead.
 */
#include "tools/roadkiosk-tool/ContentCheck.h"

#include "screens/Timeline.h"
#include "tools/roadkiosk-tool/CheckTexts.h"
#include "tools/roadkiosk-tool/ContentFolderWalk.h"
#include "tools/roadkiosk-tool/DataFileCheck.h"
#include "tools/roadkiosk-tool/EntryCaptionCheck.h"
#include "tools/roadkiosk-tool/InfoScreenCheck.h"
#include "tools/roadkiosk-tool/PictureCheck.h"
#include "tools/roadkiosk-tool/PictureCover.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <system_error>
#include <utility>

namespace roadkiosk {

std::size_t CheckReport::count(Severity severity) const
{
    return static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [severity](const CheckFinding& f) { return f.severity == severity; }));
}

int CheckReport::exitStatus() const
{
    // Asked first, because an unreadable folder also carries an error finding and would otherwise
    // give 1.
    if (!folderReadable)
        return 2;
    return count(Severity::Error) + count(Severity::Warning) > 0 ? 1 : 0;
}

CheckReport checkContent(const std::filesystem::path& folder, const ScreenCatalogue& catalogue,
                         const ScreenLayouts& layouts)
{
    CheckReport report;
    report.folder = folder.string();
    std::error_code error;
    // The listing is opened only to learn whether the folder can be read. With the error code a
    // missing folder, or a path that is no folder, is reported instead of throwing.
    std::filesystem::directory_iterator listing(folder, error);
    if (error) {
        report.folderReadable = false;
        // The severity stays at its default, Error. The return below leaves the counts of files,
        // pictures and screens at zero.
        CheckFinding finding;
        finding.file = report.folder;
        finding.message = "cannot read the content folder (" + error.message() + ")";
        report.findings.push_back(std::move(finding));
        return report;
    }

    const ScreenReading reading = discoverScreenReading(catalogue);
    report.screens = reading.screens;

    // Keeps the files in the order in which the screens first load them, which is also the order
    // of their findings. Two screens loading the same file share one entry.
    std::vector<std::pair<std::string, std::vector<FieldUse>>> files;
    for (const ScreenLoad& screenLoad : reading.loads) {
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const auto& f) { return f.first == screenLoad.load.filePath; });
        if (file == files.end())
            file = files.emplace(files.end(), screenLoad.load.filePath, std::vector<FieldUse>{});
        for (const FieldBinding& binding : screenLoad.load.bindings)
            file->second.push_back({screenLoad.screen, binding});
    }
    report.dataFiles = files.size();
    const FieldCaptions captions = fieldCaptionsOf(layouts);
    // Each data file is parsed once, for every check that holds a screen to it.
    EntryCaptionCheck entryCaptions(catalogue, reading, layouts);
    InfoScreenCheck infoScreens(catalogue, reading);
    std::set<std::string> parsed;
    for (auto& [file, uses] : files) {
        std::vector<XmlEvents*> alsoReading;
        // Either check may have no reader for this file; the null ones are left out, so
        // checkDataFile gets only real readers.
        for (XmlEvents* reader : {entryCaptions.readerFor(file), infoScreens.readerFor(file)})
            if (reader)
                alsoReading.push_back(reader);
        // The uses are moved away here, so after this loop only the names in files may still be
        // relied on.
        DataFileCheckOutcome outcome = checkDataFile(folder, file, std::move(uses), &captions, alsoReading);
        if (outcome.parsed)
            parsed.insert(file);
        else
            infoScreens.unread(file, {}); // reported with the data file
        std::move(outcome.findings.begin(), outcome.findings.end(), std::back_inserter(report.findings));
    }
    // A file only the summary names is read for it alone.
    for (const std::string& file : infoScreens.files()) {
        // Files handled in the loop above are skipped, so they are not parsed a second time.
        if (std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == file; }))
            continue;
        XmlEvents* reader = infoScreens.readerFor(file);
        const DataFileRead read = readDataFile(folder, file, std::span(&reader, 1));
        // The trouble is handed on with the file, since no data file check has reported it, unlike
        // in the loop above.
        if (!read.parsed)
            infoScreens.unread(file, read.trouble);
    }

    std::vector<std::pair<std::string, std::vector<const ScreenPicture*>>> pictures;
    // The groups hold pointers into reading.pictures, which stay valid because reading is constant
    // and lives until the function returns.
    for (const ScreenPicture& picture : reading.pictures) {
        auto path =
            std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.first == picture.slot.path; });
        if (path == pictures.end())
            path = pictures.emplace(pictures.end(), picture.slot.path, std::vector<const ScreenPicture*>{});
        path->second.push_back(&picture);
    }
    report.pictures = pictures.size();
    std::map<std::string, PictureVerdict> verdicts;
    for (const auto& [path, placedSlots] : pictures) {
        // There is a first slot in every group, since a group is made only when a picture is about
        // to go into it.
        const PictureSlot& first = placedSlots.front()->slot;
        // The inspection gets the position and scale of the first slot; checkPicture then gets the
        // verdict together with all the slots. The reference stays good while the map grows, as
        // std::map does not move its elements.
        const PictureVerdict& verdict = verdicts[path] = inspectPicture(folder, path, {first.x, first.y, first.scale});
        std::vector<CheckFinding> found = checkPicture(path, verdict, placedSlots);
        std::move(found.begin(), found.end(), std::back_inserter(report.findings));
    }
    // Needs the verdicts of all pictures, so it can run only after the loop that fills them.
    std::vector<CheckFinding> placed = checkPicturePlaces(reading.pictures, verdicts, layouts);
    std::move(placed.begin(), placed.end(), std::back_inserter(report.findings));
    // The entry and info screen checks are fed by the parsing above, so their findings are asked
    // for only after every file has been read.
    std::vector<CheckFinding> entries = entryCaptions.findings(parsed);
    std::move(entries.begin(), entries.end(), std::back_inserter(report.findings));
    std::vector<CheckFinding> infoTexts = infoScreens.findings();
    std::move(infoTexts.begin(), infoTexts.end(), std::back_inserter(report.findings));
    std::vector<CheckFinding> links = checkContentLinks(folder);
    std::move(links.begin(), links.end(), std::back_inserter(report.findings));

    // Relies on Severity being declared from worst to mildest. The sort is stable, so findings of
    // equal severity stay in the order of the checks above.
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.severity < b.severity; });
    return report;
}

int runContentCheck(const std::filesystem::path& folder, bool asJson, std::ostream& out, const ScreenLayouts& layouts)
{
    const ScreenCatalogue catalogue = buildTimeline(ROADKIOSK_WEBSITE_ADDRESS);
    const CheckReport report = checkContent(folder, catalogue, layouts);
    if (asJson)
        printCheckJson(report, out);
    else
        printCheckText(report, out);
    return report.exitStatus();
}

// Gives a GatePassage when the command may go on, and otherwise the exit status to end with: 2 for
// an unreadable folder, 1 for errors without force. Warnings alone do not hold a command back.
std::variant<GatePassage, int> passCheckGate(const std::filesystem::path& folder, const ScreenLayouts& layouts,
                                             bool force, const GateWording& wording, std::ostream& out,
                                             std::ostream& errors)
{
    const std::string said = "roadkiosk-tool " + std::string(wording.verb) + ": ";
    // Brings its own separator, so the messages below can append it whether or not there is such a
    // wording.
    const std::string afterForce = wording.afterForce.empty() ? "" : "; " + std::string(wording.afterForce);
    const std::string shown = wording.folderName.empty() ? folder.string() : wording.folderName;
    GatePassage passage{checkContent(folder, buildTimeline(ROADKIOSK_WEBSITE_ADDRESS), layouts), {}};
    const CheckReport& report = passage.report;
    // Printed into a string first, because the caller gets the text along with the report. It goes
    // to out only when there is a finding or the folder is unreadable; otherwise the gate prints
    // nothing.
    std::ostringstream findings;
    printCheckText(report, findings);
    passage.findings = findings.str();
    if (!report.findings.empty() || !report.folderReadable)
        out << passage.findings;
    // Comes before force is looked at, so force cannot carry a command past an unreadable folder.
    if (!report.folderReadable) {
        errors << said << shown << " cannot be read; " << wording.notDone << "\n";
        return 2;
    }
    const std::size_t errorCount = report.count(Severity::Error);
    if (errorCount > 0 && !force) {
        errors << said << shown << " has " << plural(errorCount, "error") << "; " << wording.notDone
               << " (--force " << wording.forceDoes << afterForce << ")\n";
        return 1;
    }
    // Reached with errors only under force; the message then records how many were passed over.
    if (errorCount > 0)
        errors << said << wording.doing << " in spite of " << plural(errorCount, "error") << ", as --force asks"
               << afterForce << "\n";
    return passage;
}

} // namespace roadkiosk
