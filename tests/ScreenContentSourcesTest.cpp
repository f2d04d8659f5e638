#include "screens/FieldPattern.h"
#include "screens/bridges/BridgeScreens.h"
#include "screens/info/InfoScreens.h"
#include "screens/menu/MenuScreens.h"
#include "screens/sections/SectionScreens.h"
#include "tests/support/ShownContent.h"

#include <algorithm>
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
    // An entry's number and name are made from its section's code, so they are read as the page shows them.
    ScreenCatalogue lists;
    appendBridgeListPages(lists);
    for (const BridgeListPageRow& page : bridgeListPages())
        for (const ContentRecord& entry : recordsOf(contentOf(lists, page.label), "entries")) {
            expectNowhere(files, '"' + entry.at("number") + '"', "the bridge list entry's number");
            expectNowhere(files, '"' + entry.at("name") + '"', "the bridge list entry's name");
        }
    for (const SectionBridgePageRow& page : sectionBridgePages())
        for (const ListedBridge& listed : page.bridges) {
            expectNowhere(files, '"' + bridgeNumber(listed.bridge) + '"', "the listed bridge's number");
            expectNowhere(files, quoted(listed.name), "the listed bridge's name");
        }
    // Entries, the section bridge pages' footers, the photo pages' footer and switches.
    for (const char* prefix : {"BTB", "BTHB", "BTXB", "FB", "BTIN17", "BTX17", "NA2", "NA3", "NB1", "NB3", "NC1", "NC2"})
        expectNoIdBeginning(files, prefix);
}

// A control's id written in QML, whole or as a prefix the code is appended to, stands beside the
// setup that wires it: the rows hand every id in, and the QML names only items of its own.
TEST(ScreenContentSources, NoQmlWritesAControlsId)
{
    const std::regex writtenId(R"re(\b(objectName|[a-z][A-Za-z]*Id)\s*:\s*"([^"]+)")re");
    // The stage's own items, and the legend that tests pan to prove a gesture off the map is ignored.
    const std::vector<std::string> ownItems = {"stage", "contentHost", "pictureLayer", "staticArtHost", "petaLegend"};
    for (const QmlFile& file : qmlFiles())
        for (auto found = std::sregex_iterator(file.text.begin(), file.text.end(), writtenId);
             found != std::sregex_iterator(); ++found) {
            const std::string id = (*found)[2];
            EXPECT_NE(std::find(ownItems.begin(), ownItems.end(), id), ownItems.end())
                << file.path << " writes the id \"" << id << "\" in " << (*found)[1];
        }
}

TEST(ScreenContentSources, TheStageSizeIsHandedIn)
{
    const std::regex stageSize(R"(\b(1080|1920)\b)");
    for (const QmlFile& file : qmlFiles()) {
        std::smatch found;
        EXPECT_FALSE(std::regex_search(file.text, found, stageSize)) << file.path << " writes " << found.str();
    }
}

TEST(ScreenContentSources, SummaryFiguresAndTownsStandOnlyInTheRows)
{
    ScreenCatalogue catalogue;
    appendOverviewMap(catalogue);
    appendInformationScreen(catalogue, InformationScreen::RoadConditions, "https://www.example.org/");
    using Value = decltype(ContentProperty::value);
    const auto property = [&](const std::string& name) -> const Value& {
        for (const Position& position : catalogue.positions())
            for (const ContentProperty& p : position.content.properties)
                if (p.name == name)
                    return p.value;
        ADD_FAILURE() << "no property " << name;
        static const Value none;
        return none;
    };
    const auto records = [&](const std::string& name) {
        const auto* list = std::get_if<std::vector<ContentRecord>>(&property(name));
        return list ? *list : std::vector<ContentRecord>();
    };
    const auto text = [&](const std::string& name) {
        const auto* value = std::get_if<std::string>(&property(name));
        return value ? *value : std::string();
    };

    // A row's text as QML would write it (a plain string argument would find std::quoted).
    const auto literal = [](std::string_view value) { return quoted(value); };
    const std::vector<QmlFile> files = qmlFiles();
    for (const ContentRecord& town : records("towns")) {
        expectNowhere(files, literal(town.at("name")), "the town");
        expectNowhere(files, literal(town.at("id")), "the town's id");
    }
    for (const ContentRecord& corridor : records("corridors")) {
        expectNowhere(files, literal(corridor.at("length")), "the corridor length");
        expectNowhere(files, literal(corridor.at("mantap")), "the corridor's mantap share");
        // The four shares in a row, as numbers or as texts.
        std::string shares;
        for (const char* key : {"baik", "sedang", "rusakRingan", "rusakBerat"})
            shares += (shares.empty() ? "\\b" : "\"?\\s*,\\s*\"?") + corridor.at(key);
        const std::regex written(shares + "\\b");
        for (const QmlFile& file : files) {
            std::smatch found;
            EXPECT_FALSE(std::regex_search(file.text, found, written)) << file.path << " writes the shares " << found.str();
        }
    }
    expectNowhere(files, literal(text("networkLength")), "the network's length");
    expectNowhere(files, literal(text("networkMantap")), "the network's mantap share");
    if (const auto* shares = std::get_if<std::vector<std::string>>(&property("networkShares")))
        for (const std::string& share : *shares)
            expectNowhere(files, literal(share), "the network's share");
    // In the summary's own forms, whatever the figures: a share with a decimal comma, a length
    // with the thousands point.
    const std::regex figure(R"(\d+,\d+ ?%|\b\d{1,3}(\.\d{3})+ km\b)");
    for (const QmlFile& file : files) {
        std::smatch found;
        EXPECT_FALSE(std::regex_search(file.text, found, figure)) << file.path << " writes the figure " << found.str();
    }
}

// One set of colours: every screen, shared component and drawing (the introduction, the animation,
// the notices' pictograms) takes its colours from the theme, so that a class or a role is drawn
// alike everywhere. Named colours ("white") are caught as well; only "transparent" is no colour.
TEST(ScreenContentSources, ColoursStandOnlyInTheTheme)
{
    const std::regex colour("\"#[0-9A-Fa-f]{3,8}\"|(color|Color|colour|Colour)\\s*:\\s*\"(?!transparent\")[a-z]+\"");
    int looked = 0;
    for (const QmlFile& file : qmlFiles()) {
        if (std::filesystem::path(file.path).filename() == "Theme.qml")
            continue;
        ++looked;
        std::smatch found;
        EXPECT_FALSE(std::regex_search(file.text, found, colour)) << file.path << " writes the colour " << found.str();
    }
    EXPECT_GT(looked, 20);
}

} // namespace
} // namespace roadkiosk::testing
