/*
 * Walks the menu and the corridor list pages by clicking control ids on a Kiosk and reading the
 * label, scene and wired controls that follow. The list pages form a chain joined by N and F
 * controls, and their BTR entries lead to section screens whose own F control returns to the page.
 * The last two tests read the summary and the subtitles from a built catalogue without navigating.
 * All the counts describe the same 88 sections, so adding or moving one changes several
 * expectations together.
 */
#include "screens/menu/MenuScreens.h"
#include "tests/support/Kiosk.h"
#include "tests/support/ShownContent.h"

#include <gtest/gtest.h>

#include <set>

namespace roadkiosk::testing {
namespace {

using Ids = std::vector<std::string>;

TEST(MainMenu, EachEntryRestsOnItsBranchAtOnce)
{
    struct Case {
        std::string control, label, scene;
    };
    for (const Case& c : {Case{"BT1", "ruaslintim", "Scene 3"}, Case{"BT2", "bms1", "Scene 6"},
                          Case{"BT3", "datakondisi", "Scene 15"}, Case{"BT4", "peta10", "Scene 5"},
                          Case{"BT5", "situs1", "Scene 14"}, Case{"BT6", "anime", "Scene 9"}}) {
        // A click leaves the menu, so each entry starts from a new Kiosk.
        Kiosk kiosk;
        kiosk.show("menu", "Scene 2");
        EXPECT_EQ(kiosk.click(c.control), 0) << c.control;
        EXPECT_EQ(kiosk.label(), c.label) << c.control;
        EXPECT_EQ(kiosk.scene(), c.scene) << c.control;
        // The right label and scene are not enough: with nothing wired, a visitor could not leave
        // the screen.
        EXPECT_FALSE(kiosk.wired().empty()) << c.control;
    }
}

TEST(CorridorLists, NextSevenTimesReachesTheLastPageAndPreviousReturns)
{
    // N and F ids carry the number of the page they sit on, counted from 1, while this list counts
    // from 0. N1 on ruaslintim therefore leads to chain[1].
    const Ids chain = {"ruaslintim", "ruaslintengj", "ruaslintengl", "ruashub12",
                       "ruashub34",  "ruasmetro1",   "ruasmetro2",   "ruastotal"};
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3", NavMode::Stop);
    for (std::size_t n = 1; n < chain.size(); ++n) {
        kiosk.click(std::string("N").append(std::to_string(n))); // not "N" + ...: a GCC 12 false -Wrestrict
        EXPECT_EQ(kiosk.label(), chain[n]);
    }
    // Starts on the last page, where the loop above ended. F8 on ruastotal leads to chain[6],
    // ruasmetro2, and the walk stops at page 1, which has no previous page.
    for (std::size_t n = chain.size(); n > 1; --n) {
        kiosk.click(std::string("F").append(std::to_string(n)));
        EXPECT_EQ(kiosk.label(), chain[n - 2]);
    }
}

TEST(CorridorLists, PagesWireHomeExitNextPreviousThenTheirEntries)
{
    Kiosk kiosk;
    kiosk.show("ruaslintim", "Scene 3");
    // The first page has no F control and the last has no N, so their lists show which links are
    // left out as well as the order.
    EXPECT_EQ(kiosk.wired(), (Ids{"BTH1", "BTX1", "N1", "BTR1", "BTR2", "BTR3", "BTR8", "BTR42", "BTR9", "BTR10"}));
    kiosk.show("ruastotal", "Scene 3");
    EXPECT_EQ(kiosk.wired(), (Ids{"BTH8", "BTX8", "F8"}));
    kiosk.show("ruasmetro2", "Scene 3");
    // A middle page wires Home, Exit, Next and Previous at 0 to 3, so its first entry stands at
    // index 4.
    EXPECT_EQ(kiosk.wired().at(4), "BTR516");
}

// The code is spelled out for each case because the number of leading zeros varies: 42 becomes
// 042, but 516 becomes 00516. The section's back control is F followed by that code.
TEST(CorridorLists, EntriesLeadToTheirSectionAndBackToTheirPage)
{
    struct Case {
        std::string page, entry, section, code;
    };
    for (const Case& c : {Case{"ruasmetro1", "BTR41A", "rs41A", "0041A"}, Case{"ruasmetro2", "BTR516", "rs516", "00516"},
                          Case{"ruaslintengj", "BTR1311", "rs1311", "01311"}, Case{"ruaslintim", "BTR42", "rs42", "042"}}) {
        Kiosk kiosk;
        kiosk.show(c.page, "Scene 3");
        kiosk.click(c.entry);
        EXPECT_EQ(kiosk.label(), c.section);
        EXPECT_EQ(kiosk.scene(), "Scene 4");
        kiosk.click("F" + c.code);
        EXPECT_EQ(kiosk.label(), c.page);
    }
}

TEST(CorridorLists, EveryListedEntryLeadsToADifferentSectionScreen)
{
    // Collects the targets over all pages, so a section listed twice fails even when its two
    // entries stand on different pages.
    std::set<std::string> targets;
    for (const CorridorListPageRow& page : corridorListPages()) {
        Kiosk kiosk;
        kiosk.show(std::string(page.label), "Scene 3");
        for (const WiredControl& w : kiosk.navigator.wiredControls()) {
            // Leaves out Home, Exit, Next and Previous, whose targets do repeat between pages.
            if (w.controlId.starts_with("BTR")) {
                EXPECT_TRUE(targets.insert(w.act.target.label).second) << w.controlId;
            }
        }
    }
    // Catches entries that are missing; the insert above catches those that share a target.
    EXPECT_EQ(targets.size(), 88u);
}

TEST(CorridorLists, TheSummaryCountsEachCorridorsSectionsAndThePagesThatListThem)
{
    // The network as its corridor files hold it.
    const struct {
        // Counts and pages are kept as texts because the content records hold what is displayed. A
        // corridor that runs over two pages shows a range, such as "6 – 7".
        std::string name, count, pages;
    } corridors[] = {
        {"LINTAS TIMUR UTARA", "3", "1"},      {"LINTAS TIMUR SELATAN", "4", "1"},
        {"LINTAS TENGAH UTARA", "19", "2"},    {"LINTAS TENGAH SELATAN", "7", "3"},
        {"LINTAS PENGHUBUNG I", "6", "4"},     {"LINTAS PENGHUBUNG II", "6", "4"},
        {"LINTAS PENGHUBUNG III", "6", "5"},   {"LINTAS PENGHUBUNG IV", "5", "5"},
        {"JALAN METROPOLITAN", "32", "6 – 7"},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    const ScreenContent summary = contentOf(catalogue, "ruastotal");
    const std::vector<ContentRecord> shown = recordsOf(summary, "corridors");
    // Stops before the loop if the sizes differ, as both lists are read by the same index.
    ASSERT_EQ(shown.size(), std::size(corridors));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].at("name"), corridors[i].name);
        EXPECT_EQ(shown[i].at("count"), corridors[i].count) << corridors[i].name;
        EXPECT_EQ(shown[i].at("pages"), corridors[i].pages) << corridors[i].name;
    }
    // The nine counts above add up to 88, and the 32 of JALAN METROPOLITAN is the largest of them.
    EXPECT_EQ(propertyOf<int>(summary, "sectionCount"), 88);
    EXPECT_EQ(propertyOf<int>(summary, "largestCorridor"), 32);
    EXPECT_EQ(textOf(summary, "subtitle"), "Ringkasan jaringan jalan nasional  ·  88 ruas");
    EXPECT_EQ(textOf(summary, "summaryNote"), "Daftar ruas tiap lintas ada di halaman 1 sampai 7. Sentuh SEBELUMNYA untuk "
                                              "kembali ke daftar, atau BERANDA untuk ke menu utama.");
    // The summary lists no sections of its own, which agrees with its three wired controls BTH8,
    // BTX8 and F8.
    EXPECT_TRUE(recordsOf(summary, "entries").empty());
}

TEST(CorridorLists, EachPagesSubtitleCountsItsEntries)
{
    // These counts agree with the summary's: 3 + 4 sections make the 7 of the first page, 6 + 5
    // the 11 of ruashub34, and the two metropolitan pages split 32 into 20 and 12.
    const struct {
        std::string label, subtitle;
    } pages[] = {
        {"ruaslintim", "Lintas Timur Utara dan Lintas Timur Selatan  ·  7 ruas"},
        {"ruaslintengj", "Ruas jalan nasional  ·  19 ruas"},
        {"ruaslintengl", "Ruas jalan nasional  ·  7 ruas"},
        {"ruashub12", "Lintas Penghubung I dan Lintas Penghubung II  ·  12 ruas"},
        {"ruashub34", "Lintas Penghubung III dan Lintas Penghubung IV  ·  11 ruas"},
        {"ruasmetro1", "Bagian 1 dari 2  ·  20 ruas"},
        {"ruasmetro2", "Bagian 2 dari 2  ·  12 ruas"},
    };
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    for (const auto& page : pages)
        EXPECT_EQ(textOf(contentOf(catalogue, page.label), "subtitle"), page.subtitle);
}

} // namespace
} // namespace roadkiosk::testing
