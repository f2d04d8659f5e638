#include "screens/bridges/BridgeScreens.h"
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <optional>

namespace roadkiosk::testing {
namespace {

using Ids = std::vector<std::string>;

struct WiredTarget {
    std::string control;
    std::string label; // empty for Exit
};

std::vector<WiredTarget> wiredTargets(const Kiosk& kiosk)
{
    std::vector<WiredTarget> targets;
    for (const WiredControl& w : kiosk.navigator.wiredControls())
        targets.push_back({w.controlId, w.act.target.label});
    return targets;
}

bool operator==(const WiredTarget& a, const WiredTarget& b) { return a.control == b.control && a.label == b.label; }
void PrintTo(const WiredTarget& t, std::ostream* out) { *out << t.control << "->" << t.label; }

TEST(BridgeLists, EveryPageWiresItsControlsInOrder)
{
    struct Page {
        std::string label, scene;
        std::vector<WiredTarget> wired;
    };
    const std::vector<Page> pages = {
        {"bms1", "Scene 6", {{"BTH1B", "menu"}, {"BTX1B", ""}, {"NBB1", "bms2"}, {"BTB1", "b001"}, {"BTB2", "b002"}, {"BTB3", "b003"}}},
        {"bms4", "Scene 6", {{"BTH4B", "menu"}, {"BTX4B", ""}, {"NBB4", "bms5"}, {"FBB4", "bms3"}}},
        {"bms7", "Scene 6", {{"BTH7B", "menu"}, {"BTX7B", ""}, {"FBB7", "bms6"}}},
        {"b001", "Scene 10",
         {{"BTB001001", "jb001001"}, {"BTB001002", "jb001002"}, {"BTB001003", "jb001003"}, {"BTB001006", "jb001006"},
          {"BTHB1", "menu"}, {"BTXB1", ""}, {"FB1", "bms1"}}},
        {"b003", "Scene 10", {{"BTHB3", "menu"}, {"BTXB3", ""}, {"FB3", "bms1"}}},
    };
    for (const Page& page : pages) {
        Kiosk kiosk;
        kiosk.show(page.label, page.scene);
        EXPECT_EQ(wiredTargets(kiosk), page.wired) << page.label;
    }
}

TEST(BridgeLists, InertEntriesAreWiredNowhere)
{
    Ids inert = {"BTB002001", "BTB002002", "BTB002003", "BTB003001A", "BTB003002", "BTB003004", "BTB003005",
                 "BTB003006", "BTB003007", "BTB003008", "BTB003010", "BTB003011", "BTB003013", "BTB003014"};
    for (int n : {4, 5, 7, 8, 9})
        inert.push_back("BTB" + std::to_string(n));
    for (int n = 11; n <= 40; ++n)
        if (n != 20)
            inert.push_back("BTB" + std::to_string(n));
    for (int n = 44; n <= 47; ++n)
        inert.push_back("BTB" + std::to_string(n));
    ASSERT_EQ(inert.size(), 38u + 14u);
    Kiosk kiosk;
    for (std::size_t i = 0; i < kiosk.catalogue.size(); ++i) {
        if (!kiosk.catalogue.at(i).setup)
            continue;
        kiosk.navigator.enterPosition(i);
        for (const std::string& id : kiosk.wired())
            EXPECT_EQ(std::find(inert.begin(), inert.end(), id), inert.end()) << id;
    }
}

TEST(BridgeLists, SixNextTapsReachTheLastPageAndSixBackTapsReturn)
{
    Kiosk kiosk;
    kiosk.show("bms1", "Scene 6", NavMode::Stop);
    for (int n = 1; n <= 6; ++n)
        kiosk.click("NBB" + std::to_string(n));
    EXPECT_EQ(kiosk.label(), "bms7");
    for (int n = 7; n >= 2; --n)
        kiosk.click("FBB" + std::to_string(n));
    EXPECT_EQ(kiosk.label(), "bms1");
    kiosk.click("BTB2");
    kiosk.click("FB2");
    EXPECT_EQ(kiosk.label(), "bms1");
}

TEST(BridgeInfoScreens, BindTheirNineteenFieldsAtTheirRecordIndex)
{
    Kiosk kiosk;
    kiosk.show("jb001006", "Scene 16");
    EXPECT_EQ(kiosk.stage.steps.front(), "settings TKA001006");
    const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].filePath, "FXML/DATAJEMBATAN.xml");
    Ids ids;
    for (const FieldBinding& binding : loads[0].bindings) {
        ids.push_back(binding.fieldId);
        EXPECT_EQ(binding.recordIndex, 3u);
        EXPECT_NE(binding.element, "namaruasjbt");
        EXPECT_NE(binding.element, "aadtjbt");
    }
    EXPECT_EQ(ids, (Ids{"N001006", "NJ001006", "KMJ001006", "BA001006", "BAT001006", "PJ001006", "LJB001006",
                        "B001006", "LJ001006", "CD001006", "ST001006", "TKA001006", "TKB001006", "INS001006",
                        "KBA001006", "KL001006", "KBB001006", "KDAS001006", "KJ001006"}));
    EXPECT_EQ(wiredTargets(kiosk), (std::vector<WiredTarget>{{"BTFT16001006", "fta001006"}, {"BTH001006", "menu"},
                                                             {"BTX001006", ""}, {"F001006", "b001"}}));
}

TEST(BridgePhotoPages, PageAStartsItsLoadAndWiresTwoControlsBeforeItPlacesItsPhotos)
{
    Kiosk kiosk;
    kiosk.show("fta001002", "Scene 17");
    EXPECT_EQ(kiosk.stage.steps,
              (Ids{"stop", "read FXML/DATAJEMBATAN.xml", "wire BTIN17001002", "wire BTX17001002",
                   "picture FOTO JBT/001/AW 15.001.002.JPG", "picture FOTO JBT/001/AK 15.001.002.JPG",
                   "wire NA2001002", "wire NA3001002"}));
    EXPECT_EQ(kiosk.navigator.loadsReading().at(0).bindings.at(0).recordIndex, 1u);
    kiosk.show("ftc001002", "Scene 17");
    EXPECT_EQ(kiosk.stage.steps, (Ids{"stop", "picture FOTO JBT/001/TAKR 15.001.002.JPG",
                                      "picture FOTO JBT/001/TAKK 15.001.002.JPG", "wire NC1001002", "wire NC2001002"}));
}

TEST(BridgePhotoPages, EachPagePlacesItsTwoPhotosAndPageAReadsItsBridgesRecord)
{
    // The twelve pages as their table is written; page a alone reads the bridge file.
    const struct {
        std::string label;
        std::optional<std::size_t> recordIndex;
        std::string upper, lower;
    } pages[] = {
        {"fta001001", 0, "FOTO JBT/001/AW 15.001.001.JPG", "FOTO JBT/001/AK 15.001.001.JPG"},
        {"ftb001001", std::nullopt, "FOTO JBT/001/TKR 15.001.001.JPG", "FOTO JBT/001/TKK 15.001.001.JPG"},
        {"ftc001001", std::nullopt, "FOTO JBT/001/TAKR 15.001.001.JPG", "FOTO JBT/001/TAKK 15.001.001.JPG"},
        {"fta001002", 1, "FOTO JBT/001/AW 15.001.002.JPG", "FOTO JBT/001/AK 15.001.002.JPG"},
        {"ftb001002", std::nullopt, "FOTO JBT/001/TKR 15.001.002.JPG", "FOTO JBT/001/TKK 15.001.002.JPG"},
        {"ftc001002", std::nullopt, "FOTO JBT/001/TAKR 15.001.002.JPG", "FOTO JBT/001/TAKK 15.001.002.JPG"},
        {"fta001003", 2, "FOTO JBT/001/AW 15.001.003.JPG", "FOTO JBT/001/AK 15.001.003.JPG"},
        {"ftb001003", std::nullopt, "FOTO JBT/001/TKR 15.001.003.JPG", "FOTO JBT/001/TKK 15.001.003.JPG"},
        {"ftc001003", std::nullopt, "FOTO JBT/001/TAKR 15.001.003.JPG", "FOTO JBT/001/TAKK 15.001.003.JPG"},
        {"fta001006", 3, "FOTO JBT/001/AW 15.001.006.JPG", "FOTO JBT/001/AK 15.001.006.JPG"},
        {"ftb001006", std::nullopt, "FOTO JBT/001/TKR 15.001.006.JPG", "FOTO JBT/001/TKK 15.001.006.JPG"},
        {"ftc001006", std::nullopt, "FOTO JBT/001/TAKR 15.001.006.JPG", "FOTO JBT/001/TAKK 15.001.006.JPG"},
    };
    for (const auto& page : pages) {
        Kiosk kiosk;
        kiosk.show(page.label, "Scene 17");
        ASSERT_EQ(kiosk.label(), page.label);
        ASSERT_EQ(kiosk.stage.layer.size(), 2u) << page.label;
        const std::string upper = kiosk.stage.layer[0].path, lower = kiosk.stage.layer[1].path;
        EXPECT_EQ(upper, page.upper);
        EXPECT_EQ(lower, page.lower);
        for (const FakeStage::Picture& photo : kiosk.stage.layer) {
            EXPECT_EQ(photo.x, 250) << photo.path;
            EXPECT_EQ(photo.scale, 1.45) << photo.path;
        }
        EXPECT_EQ(kiosk.stage.layer[0].y, 530);
        EXPECT_EQ(kiosk.stage.layer[1].y, 1120);
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        if (!page.recordIndex) {
            EXPECT_TRUE(loads.empty()) << page.label;
            continue;
        }
        ASSERT_EQ(loads.size(), 1u) << page.label;
        EXPECT_EQ(loads[0].filePath, "FXML/DATAJEMBATAN.xml");
        ASSERT_EQ(loads[0].bindings.size(), 2u);
        for (const FieldBinding& binding : loads[0].bindings)
            EXPECT_EQ(binding.recordIndex, *page.recordIndex) << binding.fieldId;
    }
}

TEST(BridgePhotoPages, AToBToCToANeverShowsMoreThanTwoPhotosAndPageALoadsAgain)
{
    Kiosk kiosk;
    kiosk.show("jb001001", "Scene 16");
    kiosk.click("BTFT16001001");
    ASSERT_EQ(kiosk.label(), "fta001001");
    for (const std::string control : {"NA2001001", "NB3001001", "NC1001001"}) {
        EXPECT_LE(kiosk.stage.layer.size(), 2u);
        kiosk.click(control);
        EXPECT_EQ(kiosk.stage.layer.size(), 2u) << control;
    }
    EXPECT_EQ(kiosk.label(), "fta001001");
    EXPECT_EQ(kiosk.stage.reads.size(), 3u) << "the data sheet and page a twice";
    kiosk.stage.finishReads({{"FXML/DATAJEMBATAN.xml", "<d><inforuas><nomorjbt>15.001.001.0</nomorjbt><namajbt>X</namajbt></inforuas></d>"}});
    EXPECT_EQ(kiosk.stage.fields["N17001001"], "15.001.001.0");
    EXPECT_EQ(kiosk.stage.fields["NJ17001001"], "X");

    kiosk.click("BTX17001001");
    EXPECT_TRUE(kiosk.stage.ended);
    EXPECT_EQ(kiosk.stage.layer.size(), 2u);
}

TEST(BridgePhotoPages, TheWayBackToTheDataSheetRemovesThePhotos)
{
    Kiosk kiosk;
    kiosk.show("fta001003", "Scene 17");
    kiosk.click("BTIN17001003");
    EXPECT_EQ(kiosk.label(), "jb001003");
    EXPECT_TRUE(kiosk.stage.layer.empty());
}

} // namespace
} // namespace roadkiosk::testing
