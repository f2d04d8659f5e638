#include "screens/FieldPattern.h"
#include "screens/bridges/BridgeScreens.h"
#include "screens/menu/MenuScreens.h"
#include "screens/sections/SectionScreens.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

struct QmlFile {
    std::string path;
    std::string text;
};

// The screen content and the stage's own components, as written.
std::vector<QmlFile> qmlFiles(std::initializer_list<const char*> folders = {"screens", "stage/qml"})
{
    std::vector<QmlFile> files;
    const std::filesystem::path source(ROADKIOSK_SOURCE_DIR);
    for (const char* folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder))
            if (entry.path().extension() == ".qml") {
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                files.push_back({entry.path().string(), text.str()});
            }
    return files;
}

std::string quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

// Where a QML file writes one of the texts, the fact stands twice: the rows hold it.
void expectNowhere(const std::vector<QmlFile>& files, const std::string& literal, const std::string& what)
{
    for (const QmlFile& file : files)
        EXPECT_EQ(file.text.find(literal), std::string::npos) << file.path << " writes " << what << " " << literal;
}

TEST(ScreenContentSources, FieldPrefixesAndCaptionsStandOnlyInTheRows)
{
    const std::vector<QmlFile> files = qmlFiles();
    ASSERT_FALSE(files.empty());
    const std::span<const FieldPattern> tables[] = {
        sectionInfoFields(), sectionPhotoFields(), sectionMapFields(),  sectionSurveyHeaderFields(),
        sectionSurveyFields(), bridgeInfoFields(), bridgePhotoFields(),
    };
    for (std::span<const FieldPattern> table : tables)
        for (const FieldPattern& field : table) {
            // A one-letter prefix is a field id only where an id is put together from it.
            expectNowhere(files, quoted(field.before) + (field.before.size() < 2 ? " +" : ""), "the field prefix");
            expectNowhere(files, quoted(field.caption), "the caption");
        }
}

TEST(ScreenContentSources, CorridorListEntriesStandOnlyInTheRows)
{
    const std::vector<QmlFile> files = qmlFiles();
    for (const CorridorListPageRow& page : corridorListPages()) {
        for (const CorridorEntry& entry : page.entries) {
            expectNowhere(files, quoted(entry.code), "the entry code");
            expectNowhere(files, quoted(entry.name), "the entry name");
        }
    }
    expectNowhere(files, quoted("BTR"), "the entry id prefix");
    // The summary page counts the corridors from the same entries.
    for (const CorridorSum& corridor : corridorSums())
        expectNowhere(files, quoted(corridor.name), "the corridor's name");
}

// Where a QML file begins a text with one of these, it puts an id together or writes one: the
// rows hand every such id in whole.
void expectNoIdBeginning(const std::vector<QmlFile>& files, const std::string& prefix)
{
    expectNowhere(files, '"' + prefix, "an id beginning with");
}

TEST(ScreenContentSources, BridgeEntriesAndTheirIdsStandOnlyInTheRows)
{
    const std::vector<QmlFile> files = qmlFiles();
    for (const BridgeListPageRow& page : bridgeListPages())
        for (const BridgeListEntry& entry : page.entries) {
            expectNowhere(files, quoted(entry.number), "the bridge list entry's number");
            expectNowhere(files, quoted(entry.name), "the bridge list entry's name");
        }
    for (const SectionBridgePageRow& page : sectionBridgePages())
        for (const ListedBridge& listed : page.bridges) {
            expectNowhere(files, quoted(listed.number), "the listed bridge's number");
            expectNowhere(files, quoted(listed.name), "the listed bridge's name");
        }
    // Entries, the section bridge pages' footers, the photo pages' footer and switches.
    for (const char* prefix : {"BTB", "BTHB", "BTXB", "FB", "BTIN17", "BTX17", "NA2", "NA3", "NB1", "NB3", "NC1", "NC2"})
        expectNoIdBeginning(files, prefix);
}

TEST(ScreenContentSources, TheStageSizeIsHandedIn)
{
    const std::regex stageSize(R"(\b(1080|1920)\b)");
    for (const QmlFile& file : qmlFiles()) {
        std::smatch found;
        EXPECT_FALSE(std::regex_search(file.text, found, stageSize)) << file.path << " writes " << found.str();
    }
}

} // namespace
} // namespace roadkiosk::testing
