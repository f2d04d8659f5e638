#include "tests/support/CheckFixtures.h"

#include <QJsonDocument>

namespace roadkiosk::testing {
namespace {

TEST(ContentCheck, TheToolsCheckVerbGivesTheExitStatus)
{
    const ContentFolder clean;
    const ContentFolder broken;
    spoilALittle(broken);

    const ToolRun onClean = runTool("check " + inQuotes(clean.path()));
    EXPECT_EQ(onClean.status, 0) << onClean.out;
    EXPECT_NE(onClean.out.find("summary: 0 errors, 0 warnings, 1 info"), std::string::npos) << onClean.out;

    const ToolRun onBroken = runTool("check --json " + inQuotes(broken.path()));
    EXPECT_EQ(onBroken.status, 1) << onBroken.out;
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(onBroken.out)).isNull()) << onBroken.out;

    EXPECT_EQ(runTool("check " + inQuotes(clean / "nowhere")).status, 2);
}

TEST(ContentCheck, TheToolRefusesWhatItDoesNotKnowWithTheUsage)
{
    const ContentFolder clean;
    const std::string folder = inQuotes(clean.path());
    const ContentFolder out(ContentFolder::Start::Empty);
    struct ArgumentCase {
        std::string arguments;
        std::string says;
    };
    const std::vector<ArgumentCase> cases = {
        {"check " + folder + " --jsn", "unknown option --jsn"},
        {"check --jsn " + folder, "unknown option --jsn"},
        {"check " + folder + " " + folder, "one folder only"},
        {"atlas " + folder + " " + folder + " --out '" + (out / "atlas").string() + "'", "one folder only"},
        {"atlas " + folder, "--out OUT is needed"},
        {"drive --fast", "unknown option --fast"},
        {"publish", "which folder?"},
        {"status somewhere", "takes no folder"},
        {"rollback --content-root", "--content-root needs a value"},
        {"pack " + folder + " --out '" + out.path().string() + "'", "pack DIR --version V --out FOLDER"},
        {"frobnicate", "unknown verb"},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(c.arguments, true);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Usage: roadkiosk-tool"), std::string::npos) << run.out;
    }
    EXPECT_FALSE(std::filesystem::exists(out / "atlas")) << "nothing is written on a refusal";
}

TEST(ContentCheck, AnAtlasOfAFolderThatCannotBeReadFailsAsTheCheckDoes)
{
    const ContentFolder out(ContentFolder::Start::Empty);
    const ContentFolder empty(ContentFolder::Start::Empty);
    const ToolRun run = runTool("atlas '" + (empty / "nowhere").string() + "' --out '" + (out / "atlas").string() + "'",
                                true);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("cannot read the content folder"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out / "atlas"));
}

} // namespace
} // namespace roadkiosk::testing
