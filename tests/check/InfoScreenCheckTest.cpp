/*
 * Holds the lengths and town names that the summary and map screens show to the corridor data
 * files. A case edits the data files, or swaps the screens' own properties through timelineWith,
 * and then the content check runs over the folder. figuresAndTowns reduces the report to pairs of
 * screen and target, which must match the expected ones exactly, and selected lines of the printed
 * report are compared as well. Two smaller tests run the unchanged sample, which must give no
 * warning, and read the same findings back from the JSON output.
 */
#include "tests/support/CheckFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace roadkiosk::testing {
namespace {

// Every <panjang> of a file given these texts, in record order.
std::string withLengths(std::string text, const std::vector<std::string>& lengths)
{
    // The index counts <panjang> elements in the text as already changed, which works because each
    // replacement puts exactly one such element back. Lengths beyond the end of the list keep the
    // values they had, so a case that wants a known sum must give one for each section.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        text = replaceElement(text, "panjang", i, "<panjang>" + lengths[i] + "</panjang>");
    return text;
}

// A timeline, the kiosk's by default, with these properties given to the screens of one component.
ScreenCatalogue timelineWith(const std::string& component, const std::vector<ContentProperty>& properties,
                             const ScreenCatalogue& base = timeline())
{
    // The loop takes each position by value, so the base catalogue stays as it was and the
    // positions keep their order. Screens of other components are carried over unchanged.
    ScreenCatalogue changed;
    for (Position position : base.positions()) {
        if (position.content.component == component)
            for (const ContentProperty& property : properties) {
                auto& own = position.content.properties;
                // A property that the screen already has is overwritten in place and a new one is
                // added at the end, so no name appears twice because of this helper.
                const auto found = std::find_if(own.begin(), own.end(),
                                                [&](const ContentProperty& p) { return p.name == property.name; });
                if (found == own.end())
                    own.push_back(property);
                else
                    *found = property;
            }
        changed.append(std::move(position));
    }
    return changed;
}

// The summary and map findings: the screen and corridor or town of each.
Targets figuresAndTowns(const CheckReport& report)
{
    Targets targets;
    for (const CheckFinding& finding : report.findings)
        for (Kind kind : {Kind::OtherFigure, Kind::UnknownTown}) {
            // A finding with no target of this kind gives an empty result and is passed over, so
            // the severity is checked for summary and map findings only. Errors about unreadable
            // files may stand in the same report without failing here.
            const Targets of = targetsOf(finding, kind);
            if (!of.empty()) {
                EXPECT_EQ(finding.severity, Severity::Warning) << finding.message;
            }
            targets.insert(of.begin(), of.end());
        }
    return targets;
}

const std::string linhubi = "FXML/LINHUBI.xml";
const std::string linhubiv = "FXML/LINHUBIV.xml";
// The common tail of the summary and map warnings, kept in one place because the expected lines
// are compared up to their line end.
const std::string madeForOtherData = ": the screen's texts were made for other data, or the data is shifted";

// Each case states the complete set of summary and map targets, so a warning too many fails as
// surely as one too few. Where the expected lines are left empty, only the targets matter.
TEST(ContentCheck, TheSummarysLengthsAndTheMapsTownsAreHeldToTheCorridorFiles)
{
    // The sample's sums, by hand from its files: Penghubung I (LINHUBI.xml) 181,580 km of the
    // network's 2 089,434 km; the screen says "182 km" and "2.089 km".
    struct InfoCase {
        std::string name;
        std::function<void(const ContentFolder&)> change;
        std::function<ScreenCatalogue()> catalogue; // none: the kiosk's own
        Targets found;                              // screen, corridor or town
        std::vector<std::string> says;              // whole lines of the printed report
    };
    // A corridor's change also moves the network's sum. Six lengths of 10,000 make 60,000 km, and
    // 2 089,434 - 181,580 + 60,000 gives 1 967,854 km, so both figures are reported. A difference
    // of one whole km is accepted: 181 against 182 passes, 177 against 182 does not. In the case
    // with four decimals, 176,001 + 4 x 0,200 + 0,199 is exactly 177,000; dropping the fourth
    // decimal would print 176,999 instead.
    const std::vector<InfoCase> cases = {
        {"a corridor file whose lengths no longer add up",
         [](const ContentFolder& folder) {
             folder.write(linhubi, withLengths(folder.read(linhubi), std::vector<std::string>(6, "10,000")));
         },
         {},
         {{"datakondisi", "Penghubung I"}, {"datakondisi", "network"}},
         {"warning FXML/LINHUBI.xml: the summary datakondisi shows \"Penghubung I\" as \"182 km\", but the lengths "
          "(panjang) of the 6 sections in its file add up to 60,000 km (\"60 km\")" + madeForOtherData,
          "warning FXML/LINTIMJAMBI.xml, FXML/LINTIMLAMPUNG.xml, FXML/LINTENGJAMBI.xml, FXML/LINTENGLAMPUNG.xml, "
          "FXML/LINHUBI.xml, FXML/LINHUBII.xml, FXML/LINHUBIII.xml, FXML/LINHUBIV.xml, FXML/LINMETRO.xml: the summary "
          "datakondisi shows the network as \"2.089 km\", but the lengths (panjang) of the 88 sections in its files "
          "add up to 1.967,854 km (\"1.968 km\")" + madeForOtherData}},
        {"a km off the rounded sum still agrees",
         [](const ContentFolder& folder) {
             // 181,000 km against "182 km"; the network 2 088,854 km against "2.089 km".
             folder.write(linhubi, withLengths(folder.read(linhubi),
                                               {"30,000", "30,000", "30,000", "30,000", "30,000", "31,000"}));
         },
         {},
         {},
         {}},
        {"a length beyond three decimals rounds its metre",
         [](const ContentFolder& folder) {
             // 176,0005 km, read as 176,001 km; with the rest 177 km: "182 km" is 5 km off.
             folder.write(linhubi, withLengths(folder.read(linhubi), {"176,0005", "0,200", "0,200", "0,200", "0,200",
                                                                      "0,199"}));
         },
         {},
         {{"datakondisi", "Penghubung I"}, {"datakondisi", "network"}},
         {"warning FXML/LINHUBI.xml: the summary datakondisi shows \"Penghubung I\" as \"182 km\", but the lengths "
          "(panjang) of the 6 sections in its file add up to 177,000 km (\"177 km\")" + madeForOtherData}},
        {"a length of twenty digits is held to the figure, not passed over",
         [](const ContentFolder& folder) {
             // The whole part has twenty nines, more than an unsigned 64-bit integer can hold
             // (about 1.8 x 10^19). The expected line therefore gives a bound instead of a sum,
             // and the figure must still be reported as differing.
             folder.write(linhubi, replaceElement(folder.read(linhubi), "panjang", 0,
                                                  "<panjang>99999999999999999999,500</panjang>"));
         },
         {},
         {{"datakondisi", "Penghubung I"}, {"datakondisi", "network"}},
         {"warning FXML/LINHUBI.xml: the summary datakondisi shows \"Penghubung I\" as \"182 km\", but the lengths "
          "(panjang) of the 6 sections in its file add up to more than 1.000.000.000.000 km" + madeForOtherData}},
        {"ten thousand sections of a million million km each add up without overflowing",
         [](const ContentFolder& folder) {
             const std::string text = folder.read(linhubi);
             // One record is cut out, from its opening tag through the 11 characters of
             // "</inforuas>", and its copies go in before the closing root tag so that the file
             // still parses. Ten thousand times 999 999 999 999,999 km is about 10^19 metres,
             // beyond the 9.2 x 10^18 of a signed 64-bit integer, so a plain sum in metres would
             // overflow there.
             const std::size_t first = text.find("<inforuas>");
             const std::size_t last = text.find("</dataruasjalan>");
             const std::string record = replaceElement(text.substr(first, text.find("</inforuas>") + 11 - first),
                                                       "panjang", 0, "<panjang>999999999999,999</panjang>");
             std::string records;
             for (int i = 0; i < 10000; ++i)
                 records += record;
             folder.write(linhubi, text.substr(0, last) + records + text.substr(last));
         },
         {},
         {{"datakondisi", "Penghubung I"}, {"datakondisi", "network"}},
         {}},
        {"a town beside a dash of another script is named",
         [](const ContentFolder& folder) {
             // The en dash takes several bytes in UTF-8 and touches the name without a space. It
             // must still count as the end of a word, or the town would be reported as missing.
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>PADANG KARANTI\u2013SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {},
         {}},
        {"a town beside a letter of another script is part of a longer word",
         [](const ContentFolder& folder) {
             // É is also outside ASCII, but it is a letter: it continues the word, so the town's
             // own name no longer stands there. Treating all non-ASCII bytes alike would break
             // either this case or the one with the dash.
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>PADANG KARANTI\u00c9 - SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {{"peta10", "kotaMarker6"}},
         {}},
        {"a town missing from the data",
         [](const ContentFolder& folder) {
             // The warning lists all nine corridor files because a town may be named in any of
             // them; no single file is at fault.
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>PADANG KARANTU - SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {{"peta10", "kotaMarker6"}},
         {"warning FXML/LINTIMJAMBI.xml, FXML/LINTIMLAMPUNG.xml, FXML/LINTENGJAMBI.xml, FXML/LINTENGLAMPUNG.xml, "
          "FXML/LINHUBI.xml, FXML/LINHUBII.xml, FXML/LINHUBIII.xml, FXML/LINHUBIV.xml, FXML/LINMETRO.xml: the overview "
          "map peta10 shows the town \"PADANG KARANTI\" (kotaMarker6), but no section's namaruas names it" +
          madeForOtherData}},
        {"a town named as part of a longer word is missing",
         [](const ContentFolder& folder) {
             // The new text still contains "PADANG KARANTI" as its beginning, so a plain substring
             // search would wrongly find the town.
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>PADANG KARANTIRA - SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {{"peta10", "kotaMarker6"}},
         {}},
        {"a town in other case and spacing is named",
         [](const ContentFolder& folder) {
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>Padang   Karanti - SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {},
         {}},
        {"a missing file gives no figure and no town warning",
         [](const ContentFolder& folder) {
             // The town is taken out of the data as well, yet no warning is expected. With one
             // file gone the network's sum is incomplete, and the missing file might be the one
             // that names the town.
             folder.remove(linhubi);
             folder.write(linhubiv, replaceElement(folder.read(linhubiv), "namaruas", 0,
                                                   "<namaruas>PADANG KARANTU - SUNGAI KENDARIM</namaruas>"));
         },
         {},
         {},
         {}},
        {"a file that does not parse leaves the other corridors held",
         [](const ContentFolder& folder) {
             folder.write(lintimjambi, folder.read(lintimjambi) + "<after/>");
             folder.write(linhubi, withLengths(folder.read(linhubi), std::vector<std::string>(6, "10,000")));
         },
         {},
         {{"datakondisi", "Penghubung I"}},
         {}},
        {"control characters in the screen's names are shown escaped",
         {},
         [] {
             // The summary is changed first and then passed as the base of the second call, so the
             // resulting catalogue holds both changes. The network length of "454 km" agrees with
             // the 454,104 km of the two files, which leaves the corridor as the only wrong
             // figure.
             const ScreenCatalogue summary = timelineWith(
                 "RoadConditionSummary",
                 {{"corridors",
                   std::vector<ContentRecord>{{{"name", "Lintas\x07Timur"},
                                               {"length", "1 km"},
                                               {"files", "FXML/LINTIMJAMBI.xml\nFXML/LINTIMLAMPUNG.xml"}}}},
                  {"networkLength", "454 km"}});
             // The second town is one the data names, so only the first is reported. Its target
             // keeps the raw escape character, while the printed line must show it as the visible
             // text \x1b.
             return timelineWith("OverviewMap",
                                 {{"towns", std::vector<ContentRecord>{{{"id", "kotaMarker1"}, {"name", "KOTA\x1b[2JBARU"}},
                                                                       {{"id", "kotaMarker2"}, {"name", "KUALA JERAMIN"}}}}},
                                 summary);
         },
         {{"datakondisi", "Lintas\x07Timur"}, {"peta10", "kotaMarker1"}},
         {R"(warning FXML/LINTIMJAMBI.xml, FXML/LINTIMLAMPUNG.xml: the summary datakondisi shows "Lintas\x07Timur" as "1 km", but the lengths (panjang) of the 7 sections in its files add up to 454,104 km ("454 km"))" +
              madeForOtherData,
          R"(warning FXML/LINTIMJAMBI.xml, FXML/LINTIMLAMPUNG.xml: the overview map peta10 shows the town "KOTA\x1b[2JBARU" (kotaMarker1), but no section's namaruas names it)" +
              madeForOtherData}},
        {"a file the summary names and no screen reads is said once",
         {},
         [] {
             // With its only file missing, neither the corridor nor the network can be summed, so
             // no figure is expected and the missing file gets a single warning.
             return timelineWith("RoadConditionSummary",
                                 {{"corridors", std::vector<ContentRecord>{{{"name", "Lintas Baru"},
                                                                            {"length", "10 km"},
                                                                            {"files", "FXML/LINBARU.xml"}}}},
                                  {"networkLength", "10 km"}});
         },
         {},
         {"warning FXML/LINBARU.xml: is missing; the summary datakondisi cannot be held to it"}},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ContentFolder folder;
        // An empty function converts to false: such a case runs on the sample files as they are
        // and changes only the catalogue.
        if (c.change)
            c.change(folder);
        const CheckReport report = c.catalogue ? checkContent(folder.path(), c.catalogue()) : check(folder);
        EXPECT_EQ(figuresAndTowns(report), c.found) << listed(report);
        const std::string text = listed(report);
        // The added line end makes the comparison cover the end of the message, so extra words
        // after the expected text fail.
        for (const std::string& line : c.says)
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\nin\n" << text;
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there
        // and fail the comparison with 0x20.
        for (const char ch : text)
            EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != '\x7f'))
                << "a raw control character in: " << text;
        // A file that fails is said once, by the data-file check.
        for (const CheckFinding& finding : report.findings)
            if (finding.severity == Severity::Error) {
                EXPECT_EQ(findingsOn(report, finding.file).size(), 1u) << listed(report);
            }
    }
}

// This is the baseline for the cases above: since the untouched sample gives no such finding, what
// they report comes from their own change.
TEST(ContentCheck, TheSampleContentAgreesWithTheSummaryAndTheMap)
{
    const ContentFolder folder;
    const CheckReport report = check(folder);
    EXPECT_TRUE(figuresAndTowns(report).empty()) << listed(report);
    EXPECT_EQ(report.count(Severity::Warning), 0u) << listed(report);
}

TEST(ContentCheck, TheJsonCarriesTheSummarysFindings)
{
    const ContentFolder folder;
    folder.write(linhubi, withLengths(folder.read(linhubi), std::vector<std::string>(6, "10,000")));
    std::ostringstream json;
    printCheckJson(check(folder), json);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.str()));
    ASSERT_FALSE(document.isNull()) << json.str();
    std::vector<QJsonObject> figures;
    // Qt returns an undefined value for an absent key or index, and its toString is empty, so
    // findings without effects are skipped here without a separate test.
    for (const QJsonValue finding : document.object()["findings"].toArray())
        if (finding["effects"][0]["kind"].toString() == "other-figure")
            figures.push_back(finding.toObject());
    // Stops the test before the fixed indexes below could reach past the end. The corridor is
    // expected first and the network after it.
    ASSERT_EQ(figures.size(), 2u) << json.str();
    EXPECT_EQ(figures[0]["severity"].toString(), "warning");
    EXPECT_EQ(figures[0]["file"].toString(), "FXML/LINHUBI.xml");
    // The figure is a sum over a whole file, so there is no single line to point at. The key must
    // be present with a null value, because isNull is false for an undefined one.
    EXPECT_TRUE(figures[0]["line"].isNull());
    EXPECT_EQ(figures[0]["effects"][0]["screen"].toString(), "datakondisi");
    EXPECT_EQ(figures[0]["effects"][0]["target"].toString(), "Penghubung I");
    EXPECT_EQ(figures[1]["effects"][0]["target"].toString(), "network");
}

} // namespace
} // namespace roadkiosk::testing
