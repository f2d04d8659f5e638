/*
 * Checks where every control of the timeline leads against a second table written by hand. Four
 * add functions fill one map from label and scene to an ordered list of controls. The test then
 * walks the catalogue, runs each setup on a fresh Kiosk and compares what its navigator recorded
 * with the list, order included. The walk finds screens the table lacks, and a last pass over the
 * table finds screens the timeline lacks.
 */
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace roadkiosk::testing {
namespace {

// Every control of every screen and where it leads, written out from the screens' tables of
// controls, in the order each setup wires them. Nothing here is taken from the families' rows.

struct Wired {
    std::string id;
    // The whole act, not just its target: kind, address and mode are compared too.
    Act act;
};
using Screen = std::pair<std::string, std::string>; // label, scene
using Expected = std::map<Screen, std::vector<Wired>>;

// Passes no mode, so the act takes navigate's default; only the menu's entries ask for
// NavMode::Stop.
Act play(std::string label, std::string scene) { return Act::navigate({std::move(label), std::move(scene)}); }
// For pages that must take their pictures away before the next screen is shown: here the ft and pt
// pages and the fta, ftb and ftc pages.
Act leave(std::string label, std::string scene) { return Act::removePicturesThenNavigate({std::move(label), std::move(scene)}); }
Act home() { return play("menu", "Scene 2"); }

// The corridor list pages in chain order, with the section ids of their entries.
const std::vector<std::pair<std::string, std::vector<std::string>>> corridorPages = {
    {"ruaslintim", {"1", "2", "3", "8", "42", "9", "10"}},
    {"ruaslintengj", {"11", "12", "13", "1311", "1411", "1511", "15", "16", "17", "18", "19", "1911", "1912", "2011",
                      "2012", "20", "3011", "3012", "3111"}},
    {"ruaslintengl", {"21", "2111", "22", "2311", "2411", "25", "26"}},
    {"ruashub12", {"27", "28", "2811", "2911", "29", "30", "32", "3211", "3311", "33", "34", "35"}},
    {"ruashub34", {"2015", "2016", "3611", "36", "37", "38", "41", "44", "45", "46", "47"}},
    {"ruasmetro1", {"4", "411", "412", "413", "414", "415", "416", "417", "418", "419", "41A", "41B", "41C", "41D", "5",
                    "511", "512", "513", "514", "515"}},
    // 516 too, first as its record is: the kiosk lists the one section no list names.
    {"ruasmetro2", {"516", "616", "611", "612", "613", "614", "615", "7", "39", "3911", "40", "4311"}},
    {"ruastotal", {}},
};

// "1" -> "001", "41A" -> "0041A": ids of one or two characters stand for three-character codes.
std::string codeOf(const std::string& id) { return std::string((id.size() <= 2 ? 3 : 5) - id.size(), '0') + id; }

// The menu, and the chain of list pages made from corridorPages. The order of push_back is part of
// what is tested, since the lists are compared position by position.
void addMenuAndCorridorLists(Expected& expected)
{
    const auto stop = [](const char* label, const char* scene) { return Act::navigate({label, scene}, NavMode::Stop); };
    expected[{"menu", "Scene 2"}] = {{"BTX0", Act::exit()},
                                     {"BT1", stop("ruaslintim", "Scene 3")},
                                     {"BT2", stop("bms1", "Scene 6")},
                                     {"BT3", stop("datakondisi", "Scene 15")},
                                     {"BT4", stop("peta10", "Scene 5")},
                                     {"BT5", stop("situs1", "Scene 14")},
                                     {"BT6", stop("anime", "Scene 9")}};
    // Ids count from one and the vector from zero: i = 0 is ruaslintim, with BTH1, BTX1 and N1 to
    // ruaslintengj, while i = 7 is ruastotal, with BTH8, BTX8 and F8 back to ruasmetro2.
    for (std::size_t i = 0; i < corridorPages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        std::vector<Wired>& controls = expected[{corridorPages[i].first, "Scene 3"}];
        controls = {{"BTH" + n, home()}, {"BTX" + n, Act::exit()}};
        // The first page has no F and the last no N. The two conditions also keep the neighbour's
        // index in range, as i - 1 would wrap round at zero. The empty scene is the expected
        // target as it stands; nothing here looks it up.
        if (i + 1 < corridorPages.size())
            controls.push_back({"N" + n, play(corridorPages[i + 1].first, "")});
        if (i > 0)
            controls.push_back({"F" + n, play(corridorPages[i - 1].first, "")});
        // List entries use the plain id, not codeOf: 42 gives BTR42, which leads to rs42.
        for (const std::string& id : corridorPages[i].second)
            controls.push_back({"BTR" + id, play("rs" + id, "Scene 4")});
    }
}

// Each listed section gets an rs screen, but only some get ft, pt and sv screens of their own. A
// target therefore need not be a key of the table: rs11 leads to ft11, which has no entry here.
void addSections(Expected& expected)
{
    // Each id is kept with the page that lists it, because the sheet's F control must lead back to
    // that page.
    std::vector<std::pair<std::string, std::string>> sheets; // id, list page
    for (const auto& [page, ids] : corridorPages)
        for (const std::string& id : ids)
            sheets.push_back({id, page});
    for (const auto& [id, page] : sheets) {
        // The padded code goes into control ids only, while labels keep the plain id. Section 42
        // has code 042, so BTFT4042 leads to ft42 and F042 to ruaslintim.
        const std::string code = codeOf(id);
        expected[{"rs" + id, "Scene 4"}] = {{"BTFT4" + code, play("ft" + id, "Scene 11")},
                                            {"BTPT4" + code, play("pt" + id, "Scene 12")},
                                            {"BTS4" + code, play("sv" + id, "Scene 13")},
                                            {"BTH" + code, home()},
                                            {"BTX" + code, Act::exit()},
                                            {"F" + code, play(page, "Scene 3")}};
    }
    // The braces hold C strings, so the loop variable is spelled std::string: "ft" + id would not
    // compile on two pointers.
    for (const std::string id : {"1", "2", "3", "8", "42", "9", "10"}) {
        const std::string code = codeOf(id);
        // The exit is BTX with the bare code, as on the rs screen, whereas the pt and sv screens
        // put their scene number in: BTX001 here, BTX12001 and BTX13001 there.
        expected[{"ft" + id, "Scene 11"}] = {{"BTIN11" + code, leave("rs" + id, "Scene 4")},
                                             {"BTS11" + code, leave("sv" + id, "Scene 13")},
                                             {"BTPT11" + code, leave("pt" + id, "Scene 12")},
                                             {"BTX" + code, Act::exit()}};
    }
    for (const std::string id : {"1", "2", "3"}) {
        const std::string code = codeOf(id);
        expected[{"pt" + id, "Scene 12"}] = {{"BTIN12" + code, leave("rs" + id, "Scene 4")},
                                             {"BTFT12" + code, leave("ft" + id, "Scene 11")},
                                             {"BTS12" + code, leave("sv" + id, "Scene 13")},
                                             {"BTX12" + code, Act::exit()}};
        // The sv screens navigate plainly, where ft and pt remove pictures first.
        expected[{"sv" + id, "Scene 13"}] = {{"BTIN13" + code, play("rs" + id, "Scene 4")},
                                             {"BTFT13" + code, play("ft" + id, "Scene 11")},
                                             {"BTPT13" + code, play("pt" + id, "Scene 12")},
                                             {"BTX13" + code, Act::exit()}};
    }
}

void addBridges(Expected& expected)
{
    // Seven pages in a chain: bms1 has only NBB1 onward, bms7 only FBB7 back, and those between
    // have both.
    for (int n = 1; n <= 7; ++n) {
        const std::string page = std::to_string(n);
        std::vector<Wired>& controls = expected[{"bms" + page, "Scene 6"}];
        controls = {{"BTH" + page + "B", home()}, {"BTX" + page + "B", Act::exit()}};
        if (n < 7)
            controls.push_back({"NBB" + page, play("bms" + std::to_string(n + 1), "")});
        if (n > 1)
            controls.push_back({"FBB" + page, play("bms" + std::to_string(n - 1), "")});
    }
    // Must come after the loop, which assigns each page's list and would wipe out entries added
    // earlier. The three entries thus stand after BTH1B, BTX1B and NBB1, as they are wired.
    std::vector<Wired>& first = expected[{"bms1", "Scene 6"}];
    for (const std::string section : {"1", "2", "3"})
        first.push_back({"BTB" + section, play("b00" + section, "Scene 10")});

    const std::vector<std::string> bridges = {"001001", "001002", "001003", "001006"};
    for (const std::string k : {"1", "2", "3"}) {
        // Starts empty and is only appended to, so on b001 the four bridges come before the footer
        // controls; b002 and b003 have the footer alone.
        std::vector<Wired>& controls = expected[{"b00" + k, "Scene 10"}];
        if (k == "1")
            for (const std::string& bridge : bridges)
                controls.push_back({"BTB" + bridge, play("jb" + bridge, "Scene 16")});
        controls.push_back({"BTHB" + k, home()});
        controls.push_back({"BTXB" + k, Act::exit()});
        controls.push_back({"FB" + k, play("bms1", "Scene 6")});
    }
    // All four bridges lead back to b001, the only section page that lists them.
    for (const std::string& bridge : bridges) {
        expected[{"jb" + bridge, "Scene 16"}] = {{"BTFT16" + bridge, play("fta" + bridge, "Scene 17")},
                                                 {"BTH" + bridge, home()},
                                                 {"BTX" + bridge, Act::exit()},
                                                 {"F" + bridge, play("b001", "Scene 10")}};
        // Builds a switch between one bridge's pages: page("b") for 001001 removes the pictures
        // and shows ftb001001.
        const auto page = [&](const char* letter) { return leave(std::string("ft") + letter + bridge, "Scene 17"); };
        // In the switches' ids the letter is the page left and the figure the page reached: NA2
        // goes from a to b, NB3 from b to c. Only the a page has the way back to the sheet and the
        // exit.
        expected[{"fta" + bridge, "Scene 17"}] = {{"BTIN17" + bridge, leave("jb" + bridge, "Scene 16")},
                                                  {"BTX17" + bridge, Act::exit()},
                                                  {"NA2" + bridge, page("b")},
                                                  {"NA3" + bridge, page("c")}};
        expected[{"ftb" + bridge, "Scene 17"}] = {{"NB1" + bridge, page("a")}, {"NB3" + bridge, page("c")}};
        expected[{"ftc" + bridge, "Scene 17"}] = {{"NC1" + bridge, page("a")}, {"NC2" + bridge, page("b")}};
    }
}

void addInformationScreens(Expected& expected)
{
    expected[{"peta10", "Scene 5"}] = {{"BTH9", home()}, {"BTX9", Act::exit()}};
    expected[{"datakondisi", "Scene 15"}] = {{"BTHIF1", home()}, {"BTXIF1", Act::exit()}};
    expected[{"anime", "Scene 9"}] = {{"BTH9A", home()}, {"BTX9A", Act::exit()}};
    // The website button's id is the kiosk's own; the tables name it only by its role.
    expected[{"situs1", "Scene 14"}] = {
        {"BTW14", Act::openWebsite(testWebsite)}, {"BTHS14", home()}, {"BTXS14", Act::exit()}};
    // This screen has an empty label, so its scene alone tells its key from the others.
    expected[{"", "Scene 7"}] = {{"BTH10A", home()}, {"BTX10A", Act::exit()}};
}

// Writes a list as text, one control a line, so that a failed comparison shows which one differs,
// for example "BT1: show (ruaslintim, Scene 3) Stop".
std::string describe(const std::vector<Wired>& controls)
{
    std::ostringstream out;
    for (const Wired& w : controls) {
        out << "\n  " << w.id << ": ";
        switch (w.act.kind) {
        case Act::Kind::Navigate: out << "show"; break;
        case Act::Kind::RemovePicturesThenNavigate: out << "remove pictures, show"; break;
        case Act::Kind::Exit: out << "exit"; break;
        case Act::Kind::OpenWebsite: out << "open " << w.act.address; break;
        }
        // Without a label neither scene nor mode is printed, so two acts that differ only there
        // read alike; the comparison of the acts themselves tells them apart.
        if (!w.act.target.label.empty())
            out << " (" << w.act.target.label << ", " << w.act.target.scene << ")"
                << (w.act.mode == NavMode::Stop ? " Stop" : " Play");
    }
    return out.str();
}

TEST(ControlTargets, EveryControlOfEveryScreenLeadsWhereItsTableSays)
{
    Expected expected;
    addMenuAndCorridorLists(expected);
    addSections(expected);
    addBridges(expected);
    addInformationScreens(expected);

    // Built with the same testWebsite the table uses, so the address of BTW14 can match.
    const ScreenCatalogue catalogue = buildTimeline(testWebsite);
    // operator[] adds a missing screen as false, which serves both the check for duplicates and
    // the last pass.
    std::map<Screen, bool> walked;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const Position& position = catalogue.at(i);
        // A position without a setup wires nothing and needs no table entry. If the table has one
        // for it, the last pass reports it.
        if (!position.setup)
            continue;
        const Screen screen{position.label, position.scene};
        const auto found = expected.find(screen);
        if (found == expected.end()) {
            // Records the failure and goes on, so one run names every screen missing from the
            // table.
            ADD_FAILURE() << position.scene << " / " << position.label << " is in no table";
            continue;
        }
        EXPECT_FALSE(walked[screen]) << position.label << " twice";
        walked[screen] = true;
        Kiosk kiosk; // a fresh visit: only this setup's controls are wired
        position.setup(kiosk.navigator);
        std::vector<Wired> wired;
        // Copied into Wired so that both sides go through the same describe() and the same
        // comparison.
        for (const WiredControl& w : kiosk.navigator.wiredControls())
            wired.push_back({w.controlId, w.act});
        EXPECT_EQ(describe(wired), describe(found->second)) << position.scene << " / " << position.label;
        // describe() leaves out what a Navigate does not carry; the acts themselves must match too.
        EXPECT_TRUE(std::equal(wired.begin(), wired.end(), found->second.begin(), found->second.end(),
                               [](const Wired& a, const Wired& b) { return a.id == b.id && a.act == b.act; }))
            << position.scene << " / " << position.label;
    }
    for (const auto& [screen, controls] : expected)
        EXPECT_TRUE(walked[screen]) << screen.second << " / " << screen.first << " is not in the timeline";
}

} // namespace
} // namespace roadkiosk::testing
