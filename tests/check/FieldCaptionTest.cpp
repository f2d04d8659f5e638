/*
 * Puts one faulty value at a time into a data file and checks how the finding names the field:
 * with the layouts, by its id and the caption shown beside it, and without them by the id alone.
 */
#include "tests/support/LaidOutCheck.h"

namespace roadkiosk::testing {
namespace {

TEST(ContentCheck, AFieldIsNamedByItsIdAndTheCaptionAVisitorReadsBesideIt)
{
    struct CaptionCase {
        std::string file;
        std::string element;
        std::size_t n;
        std::string value;
        std::string says;
    };
    // The captions as the screens show them.
    const std::vector<CaptionCase> cases = {
        {lintimjambi, "panjang", 0, "90.150", R"x(rs1 (T4P001A "Panjang (km)") will show it as written)x"},
        {lintengjambi, "kota", 0, "", R"x(rs11 (T4KK011 "Kabupaten/kota"))x"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.element);
        const ContentFolder folder;
        folder.write(c.file, replaceElement(folder.read(c.file), c.element, c.n,
                                            "<" + c.element + ">" + c.value + "</" + c.element + ">"));
        const std::string laidOut = listed(checkLaidOut(folder));
        EXPECT_NE(laidOut.find(c.says), std::string::npos) << laidOut;
        // Without the layouts the check still names each field by its id.
        const std::string plain = listed(check(folder));
        EXPECT_EQ(plain.find(c.says), std::string::npos) << plain;
        // Cutting the expected text before the space and quote leaves the part both reports share:
        // "rs11 (T4KK011" for the second case.
        EXPECT_NE(plain.find(c.says.substr(0, c.says.find(" \""))), std::string::npos) << plain;
    }
}

} // namespace
} // namespace roadkiosk::testing
