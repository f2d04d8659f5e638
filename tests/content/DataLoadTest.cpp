#include "screens/sections/SectionScreens.h"
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

std::string corridor(const std::vector<std::string>& names)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data>";
    for (const std::string& name : names)
        text += "<inforuas><nolink>" + name + ".</nolink><namaruas>" + name + "</namaruas><kota>K" + name +
                "</kota></inforuas>";
    return text + "</data>";
}

const std::string lintimjambi = "FXML/LINTIMJAMBI.xml";

TEST(DataLoad, FillsTheFieldsWhenTheReadCompletesNotBefore)
{
    Kiosk kiosk;
    kiosk.show("rs2", "Scene 4");
    ASSERT_EQ(kiosk.stage.reads.size(), 1u);
    EXPECT_EQ(kiosk.stage.reads[0].path, lintimjambi);
    EXPECT_TRUE(kiosk.stage.fields.empty());

    kiosk.stage.finishReads({{lintimjambi, corridor({"001", "002", "003"})}});

    EXPECT_EQ(kiosk.stage.fields["T4R002"], "002");
    EXPECT_EQ(kiosk.stage.fields["T4N002"], "002.");
    EXPECT_EQ(kiosk.stage.fields["T4KK002"], "K002");
    EXPECT_EQ(kiosk.stage.fields.count("T4T002"), 0u) << "no value: the field keeps its content's text";
    EXPECT_EQ(kiosk.navigator.loadCounts().bound, 1u);
}

TEST(DataLoad, ALateCompletionChangesNothingAlsoAfterReenteringTheSameScreen)
{
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    kiosk.click("BTH001");
    kiosk.show("rs1", "Scene 4"); // the same screen, a new visit
    ASSERT_EQ(kiosk.stage.reads.size(), 2u);

    kiosk.stage.finishRead(0, corridor({"OLD"}));
    EXPECT_TRUE(kiosk.stage.fields.empty());
    EXPECT_EQ(kiosk.navigator.loadCounts().dropped, 1u);

    kiosk.stage.finishRead(0, corridor({"NEW"}));
    EXPECT_EQ(kiosk.stage.fields["T4R001"], "NEW");
}

TEST(DataLoad, AMalformedFileChangesNoField)
{
    const auto named = [](const std::string& name) {
        return "<data><inforuas><namaruas>" + name + "</namaruas></inforuas></data>";
    };
    for (const std::string& broken : std::vector<std::string>{"", "<data><inforuas><namaruas>A</namaruas>", "<data><inforuas><namaruas>A</namaruas></inforuas></data><x/>",
                                     "\xff\xfe<\0d\0",
                                     // Not XML, though a lenient reader shows something of each.
                                     named("A&nbsp;B"), named("A & B"), named("A&#1;"), named("A&#x1F;"),
                                     named("KUALA &#0;JERAMIN"), named("A") + "after the root",
                                     "<data><p:inforuas><namaruas>A</namaruas></p:inforuas></data>"}) {
        Kiosk kiosk;
        kiosk.show("rs1", "Scene 4");
        kiosk.stage.finishReads({{lintimjambi, broken}});
        EXPECT_TRUE(kiosk.stage.fields.empty()) << broken;
        EXPECT_EQ(kiosk.navigator.loadCounts().failed, 1u) << broken;
    }
}

TEST(DataLoad, AMissingFileLeavesFieldsAndTheButtonsWork)
{
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    kiosk.stage.finishReads({}); // never completes
    EXPECT_TRUE(kiosk.stage.fields.empty());
    kiosk.click("F001");
    EXPECT_EQ(kiosk.label(), "ruaslintim");
}

TEST(DataLoad, AFileReplacedBetweenVisitsShowsItsNewValues)
{
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    kiosk.stage.finishReads({{lintimjambi, corridor({"BEFORE"})}});
    EXPECT_EQ(kiosk.stage.fields["T4R001"], "BEFORE");
    kiosk.click("F001");
    kiosk.click("BTR1");
    kiosk.stage.finishReads({{lintimjambi, corridor({"AFTER"})}});
    EXPECT_EQ(kiosk.stage.fields["T4R001"], "AFTER");
}

TEST(DataLoad, ABindingWhoseFieldIsNotOnTheScreenIsSkipped)
{
    Kiosk kiosk;
    kiosk.stage.absentFields = {"T4R001"};
    kiosk.show("rs1", "Scene 4");
    kiosk.stage.finishReads({{lintimjambi, corridor({"001"})}});
    EXPECT_EQ(kiosk.stage.fields.count("T4R001"), 0u);
    EXPECT_EQ(kiosk.stage.fields["T4N001"], "001.");
}

TEST(DataLoad, TheTwoLoadsOfASurveyScreenAreIndependentAndOrderDoesNotMatter)
{
    const std::string survey = "<d><surveyruas><kendgol1>11</kendgol1><rcsbaikpersen>65.5</rcsbaikpersen></surveyruas>"
                               "<surveyruas><kendgol1>22</kendgol1><rcsbaikpersen>0</rcsbaikpersen></surveyruas></d>";
    std::map<std::string, std::string> firstOrder, secondOrder;
    for (int order = 0; order < 2; ++order) {
        Kiosk kiosk;
        kiosk.show("sv2", "Scene 13");
        ASSERT_EQ(kiosk.stage.reads.size(), 2u);
        EXPECT_EQ(kiosk.stage.reads[0].path, lintimjambi);
        EXPECT_EQ(kiosk.stage.reads[1].path, "FXML/SURVEYLINTIMJAMBI.xml");
        kiosk.stage.finishRead(order == 0 ? 0 : 1, order == 0 ? corridor({"001", "002"}) : survey);
        kiosk.stage.finishRead(0, order == 0 ? survey : corridor({"001", "002"}));
        (order == 0 ? firstOrder : secondOrder) = kiosk.stage.fields;
    }
    EXPECT_EQ(firstOrder, secondOrder);
    EXPECT_EQ(firstOrder["T13R002"], "002");
    EXPECT_EQ(firstOrder["GL113002"], "22");
    EXPECT_EQ(firstOrder["RCSBP13002"], "0");

    Kiosk missingSurvey;
    missingSurvey.show("sv1", "Scene 13");
    missingSurvey.stage.finishReads({{lintimjambi, corridor({"001"})}});
    EXPECT_EQ(missingSurvey.stage.fields["T13N001"], "001.");
    EXPECT_EQ(missingSurvey.stage.fields.size(), 2u);
}

TEST(SectionInfoTable, EveryRowBindsItsSixteenFieldsToItsFileAndIndex)
{
    for (const SectionInfoRow& row : sectionInfoRows()) {
        Kiosk kiosk;
        kiosk.show(sectionInfoScreen(row.code));
        const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
        ASSERT_EQ(loads.size(), 1u) << row.code.text();
        EXPECT_EQ(loads[0].filePath, row.dataFile);
        ASSERT_EQ(loads[0].bindings.size(), 16u);
        for (const FieldBinding& binding : loads[0].bindings) {
            EXPECT_EQ(binding.recordTag, "inforuas");
            EXPECT_EQ(binding.recordIndex, row.recordIndex) << row.code.text();
            EXPECT_NE(binding.fieldId.find(row.code.text()), std::string::npos) << binding.fieldId;
        }
        EXPECT_EQ(kiosk.wired().size(), 6u);
    }
}

TEST(SectionInfoTable, FieldIdsCarryTheCodeUnchanged)
{
    Kiosk kiosk;
    kiosk.show("rs41A", "Scene 4");
    std::vector<std::string> ids;
    const std::vector<XmlFileLoad> loads = kiosk.navigator.loadsReading();
    for (const FieldBinding& binding : loads.at(0).bindings)
        ids.push_back(binding.fieldId);
    EXPECT_EQ(ids, (std::vector<std::string>{"T4R0041A", "T4N0041A", "T4K0041AA", "T4K0041AB", "T4P0041AA", "T4P0041AB",
                                             "T4A0041AA", "T4A0041AB", "T4G0041AA", "T4G0041AB", "T4T0041A", "T4L0041A",
                                             "T4KK0041A", "T4S0041A", "T4F0041A", "T4M0041A"}));
    EXPECT_EQ(kiosk.wired(), (std::vector<std::string>{"BTFT40041A", "BTPT40041A", "BTS40041A", "BTH0041A", "BTX0041A", "F0041A"}));
    EXPECT_EQ(kiosk.navigator.loadsReading().at(0).bindings.at(0).recordIndex, 10u);
}

TEST(SectionInfoTable, TheSettingsStepIsOnEightyFourRowsAndComesBeforeStopping)
{
    std::size_t withSettings = 0;
    for (const SectionInfoRow& row : sectionInfoRows()) {
        Kiosk kiosk;
        kiosk.show(sectionInfoScreen(row.code));
        const bool applied = !kiosk.stage.accessibilityApplied.empty();
        withSettings += applied ? 1 : 0;
        if (applied) {
            EXPECT_EQ(kiosk.stage.accessibilityApplied, std::vector<std::string>{"T4G" + std::string(row.code.text()) + "A"});
        }
        const bool without = row.code.text() == "002" || row.code.text() == "003" || row.code.text() == "042" || row.code.text() == "009";
        EXPECT_EQ(applied, !without) << row.code.text();
        std::vector<std::string> first = {"settings T4G" + std::string(row.code.text()) + "A", "stop"};
        if (without)
            first.erase(first.begin());
        ASSERT_GE(kiosk.stage.steps.size(), first.size()) << row.code.text();
        EXPECT_TRUE(std::equal(first.begin(), first.end(), kiosk.stage.steps.begin())) << row.code.text();
    }
    EXPECT_EQ(withSettings, 84u);
}

} // namespace
} // namespace roadkiosk::testing
