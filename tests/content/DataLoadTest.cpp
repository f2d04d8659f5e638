/*
 * Follows the record files of a screen from the request to the text in its fields. Showing a
 * screen puts its reads on the stage, where they wait until the test completes them by index or by
 * path; the navigator then sets the fields or leaves them alone, and counts the load as bound,
 * dropped or failed. A completed read leaves the stage's list, so the indexes after it move down
 * by one. The fields are a map in which subscripting a missing id adds it, so absence is checked
 * with count, empty or size.
 */
#include "content/RecordRule.h"
#include "tests/support/Kiosk.h"

#include <gtest/gtest.h>

namespace roadkiosk::testing {
namespace {

// Makes a file with one inforuas record per name, in the order given. The name "002" gives nolink
// "002.", namaruas "002" and kota "K002", so a test can tell from a field's text which element
// filled it. Names go in unescaped and must hold no markup characters.
std::string corridor(const std::vector<std::string>& names)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data>";
    for (const std::string& name : names)
        text += "<inforuas><nolink>" + name + ".</nolink><namaruas>" + name + "</namaruas><kota>K" + name +
                "</kota></inforuas>";
    return text + "</data>";
}

const std::string lintimjambi = "FXML/LINTIMJAMBI.xml";

// Screen rs2 takes the second record of the file, so three records are given and the middle one
// must appear. The records made here have no element for T4T002, which is why that field is not
// set at all rather than set to an empty text.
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

// A file that never arrives (a stalled disk, a hung network mount) costs one load, however many
// visitors come and go: each new visit forgets the loads of the ones before.
TEST(DataLoad, VisitsToASheetWhoseFileNeverArrivesHoldOnlyTheCurrentLoad)
{
    Kiosk kiosk;
    for (int visit = 0; visit < 100'000; ++visit) {
        kiosk.show("rs1", "Scene 4");
        kiosk.click("BTH001");
    }
    kiosk.show("rs1", "Scene 4");
    const std::vector<XmlFileLoad> reading = kiosk.navigator.loadsReading();
    ASSERT_EQ(reading.size(), 1u);
    EXPECT_EQ(reading[0].filePath, lintimjambi);
    // None of the earlier visits' reads was completed, so they still stand on the stage before
    // this one; the last index is the read of the visit now on screen.
    kiosk.stage.finishRead(kiosk.stage.reads.size() - 1, corridor({"LAST"}));
    EXPECT_EQ(kiosk.stage.fields["T4R001"], "LAST");
}

// Both reads have the same path and the same screen, so neither can tell the old load from the new
// one. Only the visit that asked for it does, and a completion from an earlier visit is counted as
// dropped.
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

    // Completing the old read took it off the list, so index 0 now means the read of the second
    // visit.
    kiosk.stage.finishRead(0, corridor({"NEW"}));
    EXPECT_EQ(kiosk.stage.fields["T4R001"], "NEW");
}

// A file is taken whole or not at all: several of these have a good record before the place where
// they go wrong, and even that record's value must not reach a field. The load counts as failed,
// not as dropped, since its visit is still the current one.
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
                                     named("A") + std::string("\0<more/>", 8),
                                     "<data" + std::string(300, ' ') + [] {
                                         // The attributes a0 to a299 all have different names, so
                                         // the element is not refused for a repeated name but for
                                         // having 300 of them, over the limit of 256.
                                         std::string many;
                                         for (int i = 0; i < 300; ++i)
                                             many += " a" + std::to_string(i) + "=''";
                                         return many;
                                     }() + "><inforuas><namaruas>A</namaruas></inforuas></data>",
                                     "<data><p:inforuas><namaruas>A</namaruas></p:inforuas></data>"}) {
        Kiosk kiosk;
        kiosk.show("rs1", "Scene 4");
        kiosk.stage.finishReads({{lintimjambi, broken}});
        EXPECT_TRUE(kiosk.stage.fields.empty()) << broken;
        EXPECT_EQ(kiosk.navigator.loadCounts().failed, 1u) << broken;
    }
}

// The reading thread is given the load's bindings, so that it can parse there; the interface
// thread is handed the values alone, and sets them as given, by the bindings' order.
TEST(DataLoad, TheReadCarriesTheBindingsAndTheCompletionOnlyValues)
{
    Kiosk kiosk;
    kiosk.show("rs2", "Scene 4");
    ASSERT_EQ(kiosk.stage.reads.size(), 1u);
    const std::vector<FieldBinding>& bindings = kiosk.stage.reads[0].bindings;
    ASSERT_EQ(bindings.size(), 16u);
    // The record index counts from zero, so 1 is the second inforuas record, the one that belongs
    // to rs2.
    EXPECT_EQ(bindings.front(), (FieldBinding{"T4R002", "inforuas", "namaruas", 1}));
    for (const FieldBinding& binding : bindings) {
        EXPECT_EQ(binding.recordTag, "inforuas");
        EXPECT_EQ(binding.recordIndex, 1u) << binding.fieldId;
    }

    // Values are matched to bindings by position alone, so the list needs one entry per binding,
    // in the same order. An entry without a value keeps its place and leaves its field untouched:
    // of 16 bindings, 15 fields are set. The status is left at its default, which counts as
    // success.
    RecordValues given;
    for (const FieldBinding& binding : bindings)
        given.values.emplace_back(binding.fieldId == "T4KK002" ? std::nullopt : std::optional("v-" + binding.fieldId));
    kiosk.stage.finishReadWith(0, given);
    EXPECT_EQ(kiosk.stage.fields.size(), 15u);
    EXPECT_EQ(kiosk.stage.fields["T4R002"], "v-T4R002");
    EXPECT_EQ(kiosk.stage.fields.count("T4KK002"), 0u);
    EXPECT_EQ(kiosk.navigator.loadCounts().bound, 1u);
}

// The two completions fail for different reasons. The first carries an error status and no values;
// the second has a successful status but one value for a screen with more bindings than that.
// Setting the one value that is there would fill the sheet in part, so the count is checked before
// any field is set.
TEST(DataLoad, ACompletionThatFailedOrDoesNotMatchItsBindingsChangesNoField)
{
    RecordValues failed{{XmlParseStatus::TooLarge, {1, 1}, "element <data> has more than 256 attributes",
                         XmlLimit::Attributes},
                        {}};
    RecordValues tooFew;
    tooFew.values = {std::optional<std::string>("A")};
    for (const RecordValues& values : {failed, tooFew}) {
        Kiosk kiosk;
        kiosk.show("rs1", "Scene 4");
        kiosk.stage.finishReadWith(0, values);
        EXPECT_TRUE(kiosk.stage.fields.empty());
        EXPECT_EQ(kiosk.navigator.loadCounts().failed, 1u);
        kiosk.click("F001");
        EXPECT_EQ(kiosk.label(), "ruaslintim") << "the screen still works";
    }
}

// A value longer than any field shows reaches the screen cut, never inside a character; shorter
// ones whole. The limit is 1 MiB.
TEST(DataLoad, AValueLongerThanAnyFieldShowsIsCutBeforeACharacter)
{
    // The limit counts bytes, not characters. The two-byte character starts one byte before it and
    // would end one byte past it, so the cut moves back and limit - 1 bytes are shown. The
    // four-byte character has two bytes on either side, so limit - 2 are shown.
    const std::size_t limit = 1024 * 1024;
    const struct {
        const char* name;
        std::string name001;
        std::string shown;
    } cases[] = {
        {"just within", std::string(limit, 'A'), std::string(limit, 'A')},
        {"one byte over", std::string(limit + 1, 'A'), std::string(limit, 'A')},
        {"a two-byte character across the limit", std::string(limit - 1, 'A') + "\xC3\xA9" + "B",
         std::string(limit - 1, 'A')},
        {"a four-byte character across the limit", std::string(limit - 2, 'A') + "\xF0\x9F\x9A\x97" + "B",
         std::string(limit - 2, 'A')},
        {"megabytes", std::string(20'000'000, 'A'), std::string(limit, 'A')},
    };
    for (const auto& c : cases) {
        Kiosk kiosk;
        kiosk.show("rs1", "Scene 4");
        kiosk.stage.finishReads({{lintimjambi, corridor({c.name001, "002", "003"})}});
        const std::string& shown = kiosk.stage.fields["T4R001"];
        // The texts are compared inside EXPECT_TRUE so that a failure prints their sizes and not a
        // megabyte of letters.
        EXPECT_TRUE(shown == c.shown) << c.name << ": " << shown.size() << " bytes shown, " << c.shown.size()
                                      << " expected";
    }
}

// A path that is not in the map given to finishReads stays unread, so the load is still pending
// when the visitor presses the button; leaving the screen must not wait for it.
TEST(DataLoad, AMissingFileLeavesFieldsAndTheButtonsWork)
{
    Kiosk kiosk;
    kiosk.show("rs1", "Scene 4");
    kiosk.stage.finishReads({}); // never completes
    EXPECT_TRUE(kiosk.stage.fields.empty());
    kiosk.click("F001");
    EXPECT_EQ(kiosk.label(), "ruaslintim");
}

// F001 leaves the sheet and BTR1 comes back to it. The second visit has to read the file again:
// values kept from the first would still show BEFORE.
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
    // Set before the screen is shown, so that the field is already absent when the load completes.
    // The other bindings of the same load must still be set.
    kiosk.stage.absentFields = {"T4R001"};
    kiosk.show("rs1", "Scene 4");
    kiosk.stage.finishReads({{lintimjambi, corridor({"001"})}});
    EXPECT_EQ(kiosk.stage.fields.count("T4R001"), 0u);
    EXPECT_EQ(kiosk.stage.fields["T4N001"], "001.");
}

// Screen sv2 takes the second record of both files, so kendgol1 gives 22 and not 11. Its
// rcsbaikpersen is 0, which is a value like any other and has to be shown, unlike a missing
// element.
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
        // The first round completes the corridor file and then the survey; the second round starts
        // with index 1, the survey. Either way one read is left, at index 0, and the next line
        // completes it with the other file.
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
    // Only the two fields bound to the corridor file are set; the survey load, still pending,
    // neither holds them back nor adds any.
    EXPECT_EQ(missingSurvey.stage.fields.size(), 2u);
}

} // namespace
} // namespace roadkiosk::testing
