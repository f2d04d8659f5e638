/*
 * Checks the two printed forms of a content check, the text and the JSON, against the report they
 * are made from. Each test fills a temporary content folder, spoils some of it, runs the check and
 * reads the output back, line by line or through Qt's JSON parser. The last test puts control
 * characters into a value and requires the text to show them escaped, while the JSON must give
 * back each message unchanged.
 */
#include "tests/support/CheckFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace roadkiosk::testing {
namespace {

TEST(ContentCheck, TheTextHasOneLinePerFindingTheWorstFirstAndASummary)
{
    const ContentFolder folder;
    spoilALittle(folder);
    const CheckReport report = check(folder);
    std::istringstream text(listed(report));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);

    ASSERT_EQ(lines.size(), report.findings.size() + 1);
    // The spoiled folder yields three findings, one of each severity, and the summary makes the
    // fourth line.
    ASSERT_EQ(lines.size(), 4u) << listed(report);
    // rfind with position 0 can match only at the start of the line, so this tests a prefix and
    // leaves the wording after it open.
    EXPECT_EQ(lines[0].rfind("error   PETA/P002A.JPG: is missing; pt2", 0), 0u) << lines[0];
    // The line number is looked up in the sample file instead of being written here, so a change
    // to the sample's layout does not break the test.
    EXPECT_EQ(lines[1].rfind("warning FXML/LINTIMJAMBI.xml:" +
                                 std::to_string(lineOfElement(sampleFile(lintimjambi), "panjang", 0)) +
                                 ": record index 0: panjang \"90.150\"",
                             0),
              0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("info    FXML/DATAJEMBATAN.xml:", 0), 0u) << lines[2];
    // The prefix stops after "in", so the rest of the summary is not compared.
    EXPECT_EQ(lines[3].rfind("summary: 1 error, 1 warning, 1 info in ", 0), 0u) << lines[3];
}

TEST(ContentCheck, TheJsonHoldsTheSameFindings)
{
    const ContentFolder folder;
    spoilALittle(folder);
    // A value with a quote, a backslash and a line break, for the escaping.
    folder.write(lintimjambi,
                 replaceElement(folder.read(lintimjambi), "gpsawal", 1, "<gpsawal>S 02\" \\ &#13;E 1</gpsawal>"));
    // The line break went in as a character reference, because an XML parser turns a raw carriage
    // return into a line feed.
    const CheckReport report = check(folder);
    std::ostringstream out;
    printCheckJson(report, out);

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << out.str();
    const QJsonObject root = document.object();
    EXPECT_EQ(root["exitStatus"].toInt(), 1);
    EXPECT_EQ(root["summary"]["errors"].toInt(), 1);
    // One warning more than in the text test: the rewritten gpsawal adds its own to the one for
    // panjang.
    EXPECT_EQ(root["summary"]["warnings"].toInt(), 2);
    EXPECT_EQ(root["summary"]["info"].toInt(), 1);
    const QJsonArray findings = root["findings"].toArray();
    // The sizes must agree before the loop uses the same index for both lists.
    ASSERT_EQ(findings.size(), static_cast<qsizetype>(report.findings.size()));
    for (qsizetype i = 0; i < findings.size(); ++i) {
        const QJsonObject finding = findings[i].toObject();
        const CheckFinding& expected = report.findings[static_cast<std::size_t>(i)];
        EXPECT_EQ(finding["file"].toString().toStdString(), expected.file);
        EXPECT_EQ(finding["message"].toString().toStdString(), expected.message);
        EXPECT_EQ(finding["effects"].toArray().size(), static_cast<qsizetype>(expected.effects.size()));
    }
    const QJsonObject missing = findings[0].toObject();
    EXPECT_EQ(missing["severity"].toString(), "error");
    // A missing file has no line to point at, so the field is null and not 0.
    EXPECT_TRUE(missing["line"].isNull());
    EXPECT_EQ(missing["effects"][0]["kind"].toString(), "empty-slot");
    EXPECT_EQ(missing["effects"][0]["screen"].toString(), "pt2");
    const QJsonObject form = findings[1].toObject();
    EXPECT_EQ(form["recordIndex"].toInt(), 0);
    EXPECT_EQ(form["element"].toString(), "panjang");
}

TEST(ContentCheck, ControlCharactersOfAValueAreShownEscaped)
{
    // XML holds no C0 control but tab and the line ends: an ESC or a BEL makes the file not
    // well-formed, and the finding says where. DEL and the C1 controls are well-formed values.
    struct ControlCase {
        std::string value;
        std::string shown; // in the text, as written there
    };
    // In the second case DEL is shown as a two-digit hex escape, and the C1 characters, two bytes
    // each in UTF-8, as four-digit code points.
    const std::vector<ControlCase> cases = {
        {"9\x1b[2J0\x07,150", "FXML/LINTIMJAMBI.xml:6:13: is not well-formed XML"},
        {"9\x7f[2J0\xc2\x85,150\xc2\x9b", R"(panjang "9\x7f[2J0\u0085,150\u009b")"},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.shown);
        const ContentFolder folder;
        folder.write(lintimjambi,
                     replaceElement(folder.read(lintimjambi), "panjang", 0, "<panjang>" + c.value + "</panjang>"));
        const CheckReport report = check(folder);
        const std::string text = listed(report);
        // The line break is the one control character the text itself uses. The cast matters where
        // char is signed: bytes from 0x80 up would be negative there and fail the comparison,
        // although UTF-8 text contains them.
        for (const char ch : text)
            EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != '\x7f'))
                << "a raw control character in: " << text;
        // The loop over bytes cannot catch these, since both bytes of an encoded C1 character lie
        // above 0x7f.
        EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << "a raw C1 control character";
        EXPECT_EQ(text.find("\xc2\x85"), std::string::npos) << "a raw C1 control character";
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;

        // The JSON keeps every message whole, to be read back as it was found.
        std::ostringstream json;
        printCheckJson(report, json);
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.str()));
        ASSERT_FALSE(document.isNull()) << json.str();
        const QJsonArray findings = document.object()["findings"].toArray();
        ASSERT_EQ(findings.size(), static_cast<qsizetype>(report.findings.size()));
        for (qsizetype i = 0; i < findings.size(); ++i)
            EXPECT_EQ(findings[i].toObject()["message"].toString().toStdString(),
                      report.findings[static_cast<std::size_t>(i)].message);
    }
}

} // namespace
} // namespace roadkiosk::testing
