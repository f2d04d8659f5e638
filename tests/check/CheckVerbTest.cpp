/*
 * Runs the command line tool as a whole and checks its exit status and output. The check verb
 * returns 0 for a folder without errors, 1 when there are errors and 2 when the folder cannot be
 * read; refused arguments give 2 as well. The remaining tests hold the usage text and the argument
 * parsing to the same list of options, and make sure that a refused or failed atlas leaves no
 * output behind.
 */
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
    // The one info finding of an unspoiled folder does not raise the status.
    EXPECT_EQ(onClean.status, 0) << onClean.out;
    EXPECT_NE(onClean.out.find("summary: 0 errors, 0 warnings, 1 info"), std::string::npos) << onClean.out;

    const ToolRun onBroken = runTool("check --json " + inQuotes(broken.path()));
    EXPECT_EQ(onBroken.status, 1) << onBroken.out;
    // The whole output is parsed, so a stray line printed beside the JSON would make it fail.
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(onBroken.out)).isNull()) << onBroken.out;

    // A folder that does not exist is told apart from one with errors by its own status.
    EXPECT_EQ(runTool("check " + inQuotes(clean / "nowhere")).status, 2);
}

TEST(ContentCheck, TheToolRefusesWhatItDoesNotKnowWithTheUsage)
{
    // The folder is in order, so a status of 2 below can only come from the arguments.
    const ContentFolder clean;
    const std::string folder = inQuotes(clean.path());
    const ContentFolder out(ContentFolder::Start::Empty);
    struct ArgumentCase {
        std::string arguments;
        // The part of the message that names the reason; without it, a case refused for some other
        // reason would pass as well.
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
        // The usage must follow every refusal in the table, whichever verb was given.
        EXPECT_NE(run.out.find("Usage: roadkiosk-tool"), std::string::npos) << run.out;
    }
    // One of the cases names this path as its output, so it would exist if the atlas had been
    // started before its arguments were checked.
    EXPECT_FALSE(std::filesystem::exists(out / "atlas")) << "nothing is written on a refusal";
}

// Holds two things against one table: the usage text has to name each option, and the verb has to
// accept it. An option added to only one of them fails for the verbs and options listed here.
TEST(ContentCheck, TheUsageNamesEveryOptionOfEachVerbAndEachVerbTakesThem)
{
    // What each verb takes, as the README, the man page and the maintainer scripts use them.
    struct VerbCase {
        std::string verb;
        std::vector<std::string> flags;
        std::vector<std::string> withValue;
    };
    const std::vector<VerbCase> cases = {
        {"check", {"--json"}, {}},
        {"drive", {}, {"--settings"}},
        {"atlas", {}, {"--out", "--settings"}},
        {"publish", {"--force"}, {"--content-root", "--source"}},
        {"rollback", {}, {"--content-root"}},
        {"status", {}, {"--content-root"}},
        {"pack", {"--force"}, {"--version", "--out", "--maintainer"}},
        {"metrics", {}, {"--out", "--content-root", "--run-state", "--session-state", "--tally"}},
    };
    const ToolRun help = runTool("--help");
    ASSERT_EQ(help.status, 0) << help.out;
    for (const VerbCase& c : cases) {
        SCOPED_TRACE(c.verb);
        // The verb's synopsis: from its line at the verbs' indent to its description's.
        const std::size_t from = help.out.find("\n  " + c.verb + " ");
        // The line break, the two-space indent and the space after the verb keep the search from
        // matching the same word inside a description.
        ASSERT_NE(from, std::string::npos) << help.out;
        const std::size_t to = help.out.find("\n                ", from + 1);
        ASSERT_NE(to, std::string::npos);
        // Cut off before the description, so an option mentioned only there does not count as part
        // of the synopsis.
        const std::string synopsis = help.out.substr(from, to - from);
        std::string given;
        for (const std::string& flag : c.flags) {
            EXPECT_NE(synopsis.find(flag), std::string::npos) << flag << " in " << synopsis;
            given += " " + flag;
        }
        for (const std::string& option : c.withValue) {
            // The space after the option asks for a value to follow it in the synopsis.
            EXPECT_NE(synopsis.find(option + " "), std::string::npos) << option << " in " << synopsis;
            // The value is a dummy. For publish the arguments become: publish --force
            // --content-root x --source x --no-such-option.
            given += " " + option + " x";
        }
        // Each one known: the one unknown option after them is what the verb refuses, before it does anything.
        const ToolRun run = runTool(c.verb + given + " --no-such-option", true);
        EXPECT_EQ(run.status, 2) << run.out;
        // The message has to end right after the unknown option, and the verb in front shows that
        // it was this verb that refused.
        EXPECT_NE(run.out.find("roadkiosk-tool " + c.verb + ": unknown option --no-such-option\n"), std::string::npos)
            << run.out;
    }
}

// Here the arguments are in order and the folder is at fault, yet the status is the same 2 that
// check gives for such a folder.
TEST(ContentCheck, AnAtlasOfAFolderThatCannotBeReadFailsAsTheCheckDoes)
{
    const ContentFolder out(ContentFolder::Start::Empty);
    const ContentFolder empty(ContentFolder::Start::Empty);
    // A name inside a folder just created empty is certain not to exist.
    const ToolRun run = runTool("atlas '" + (empty / "nowhere").string() + "' --out '" + (out / "atlas").string() + "'",
                                true);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("cannot read the content folder"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out / "atlas"));
}

} // namespace
} // namespace roadkiosk::testing
