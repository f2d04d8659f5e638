/*
 * Checks the content check against whole inputs: the timeline's own bindings, the sample content,
 * and folders that cannot be read or hold no content. The totals tie the tests together, since the
 * 11 data files and 41 pictures read from the timeline must come back in the report on the sample
 * folder. The exit status is 0 for information alone, 1 when content is missing and 2 when the
 * folder itself cannot be read.
 */
#include "tests/support/CheckFixtures.h"

namespace roadkiosk::testing {
namespace {

TEST(ContentCheck, FindsEveryLoadAndPictureSlotOfTheTimeline)
{
    const ScreenReading reading = discoverScreenReading(timeline());
    EXPECT_EQ(reading.loads.size(), 112u);
    EXPECT_EQ(reading.pictures.size(), 41u);

    // A set, because several loads may read the same file: the 112 loads come down to 11 paths.
    std::set<std::string> files;
    for (const ScreenLoad& load : reading.loads)
        files.insert(load.load.filePath);
    EXPECT_EQ(files.size(), 11u);

    const auto rs1511 = std::find_if(reading.loads.begin(), reading.loads.end(),
                                     [](const ScreenLoad& l) { return l.screen == "rs1511"; });
    ASSERT_NE(rs1511, reading.loads.end());
    EXPECT_EQ(rs1511->load.filePath, lintengjambi);
    const auto kota = std::find_if(rs1511->load.bindings.begin(), rs1511->load.bindings.end(),
                                   [](const FieldBinding& b) { return b.element == "kota"; });
    ASSERT_NE(kota, rs1511->load.bindings.end());
    EXPECT_EQ(kota->fieldId, "T4KK01511");
    EXPECT_EQ(kota->recordIndex, 5u);
}

TEST(ContentCheck, TheSampleContentGivesNothingButInformation)
{
    const ContentFolder folder;
    const CheckReport report = check(folder);

    EXPECT_EQ(report.count(Severity::Error), 0u) << listed(report);
    EXPECT_EQ(report.count(Severity::Warning), 0u) << listed(report);
    EXPECT_EQ(report.exitStatus(), 0);
    EXPECT_EQ(report.dataFiles, 11u);
    EXPECT_EQ(report.pictures, 41u);

    // The bridge records beyond the four shown ones.
    const CheckFinding& beyond = theFinding(report, bridges, Severity::Info);
    // Record indexes count from 0, so the four shown records are 0 to 3 and the other 419 start at
    // 4.
    EXPECT_EQ(beyond.recordIndex, 4u);
    EXPECT_NE(beyond.message.find("419 <inforuas> records from record index 4 on are read but shown on no screen"),
              std::string::npos)
        << beyond.message;
}

TEST(ContentCheck, AFolderThatCannotBeReadGivesExitStatusTwo)
{
    const ContentFolder folder(ContentFolder::Start::Empty);
    folder.write("not-a-folder", "x");
    for (const std::filesystem::path& path : {folder / "nowhere", folder / "not-a-folder"}) {
        const CheckReport report = checkContent(path, timeline());
        EXPECT_FALSE(report.folderReadable);
        EXPECT_EQ(report.exitStatus(), 2);
        EXPECT_NE(listed(report).find("cannot read the content folder"), std::string::npos);
    }
    // The folder itself opens here, so its lack of content gives status 1 and not 2.
    const CheckReport empty = check(folder);
    EXPECT_TRUE(empty.folderReadable);
    EXPECT_EQ(empty.exitStatus(), 1) << "a folder without content is read: everything is missing";
}

} // namespace
} // namespace roadkiosk::testing
