/*
 * Changes entries on disk and tests how the finding words the cause: a link without a target, a
 * name in another case and a folder that refuses access each get their own message. Two of the
 * tests also require that a wrong explanation is absent.
 */
#include "tests/support/CheckFixtures.h"

#include <unistd.h>

namespace roadkiosk::testing {
namespace {

TEST(ContentCheck, ALinkToAMissingFileIsCalledSo)
{
    const ContentFolder folder;
    folder.remove(lintimjambi);
    // The link takes the removed file's place. Its relative target is looked up in the link's own
    // folder.
    std::filesystem::create_symlink("LINTIMJAMBI-2024.xml", folder / lintimjambi);
    folder.remove("FOTO/001A.JPG");
    std::filesystem::create_symlink("/nowhere/001A.JPG", folder / "FOTO/001A.JPG");
    const CheckReport report = check(folder);
    for (const std::string& file : {lintimjambi, std::string("FOTO/001A.JPG")}) {
        const CheckFinding& finding = theFinding(report, file, Severity::Error);
        EXPECT_NE(finding.message.find("is a link to a missing file"), std::string::npos) << finding.message;
        // The link's own name matches exactly, so advice on letter case would mislead.
        EXPECT_EQ(finding.message.find("names must match in case"), std::string::npos) << finding.message;
    }
}

TEST(ContentCheck, ANameThatDiffersOnlyInCaseIsStillNamed)
{
    const ContentFolder folder;
    std::filesystem::rename(folder / lintimjambi, folder / "FXML/LinTimJambi.xml");
    const CheckReport report = check(folder);
    const CheckFinding& finding = theFinding(report, lintimjambi, Severity::Error);
    EXPECT_NE(finding.message.find("is missing (there is FXML/LinTimJambi.xml: names must match in case)"),
              std::string::npos)
        << finding.message;
}

TEST(ContentCheck, AFileInAFolderThatCannotBeReadIsSaidToBeUnreadable)
{
    const ContentFolder folder;
    std::filesystem::permissions(folder / "FOTO", std::filesystem::perms::owner_all);
    std::string text;
    if (::geteuid() == 0) {
        // Root reads every folder: the check runs as nobody, as the kiosk's own user would.
        std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
        // The tool runs as a separate process, so only it changes identity. The folder above was
        // just opened to 0755, so the refusal comes from FOTO and not from the way to it.
        text = runTool("check '" + folder.path().string() + "'", false, "setpriv --reuid=65534 --regid=65534 --clear-groups")
                   .out;
    } else
        text = listed(check(folder));
    EXPECT_NE(text.find("FOTO/001A.JPG: cannot be read (Permission denied)"), std::string::npos) << text;
    // A refused access must not be reported as a wrong file type.
    EXPECT_EQ(text.find("not a regular file"), std::string::npos) << text;
    std::filesystem::permissions(folder / "FOTO", std::filesystem::perms::all);
}

} // namespace
} // namespace roadkiosk::testing
