/*
 * Checks which values the record lookup takes from XML text, and which texts the reader refuses,
 * with what wording and at what position. Small builder functions assemble documents as strings,
 * tables pair each document with the expected result, and a loop in the test runs the table. The
 * RecordRule tests go through recordValues and compare it with recordValue; the XmlParse tests
 * call parseXml, in places with an event receiver that notes where elements start. The tables are
 * constant and the tests change no shared state, so they can run in any order.
 */
#include "content/RecordRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace roadkiosk {
namespace {

// One lookup in one document. The record tag is not a field, because the loops that use this type
// ask for "inforuas" throughout.
struct RecordCase {
    const char* name;
    std::string document;
    const char* element;
    // Counts from 0 over the values found, not over the records: with A, an empty element and C,
    // index 1 is C.
    std::size_t index;
    std::optional<std::string> expected; // nullopt: no value
};

std::string records(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data>" + body + "</data>"; }

// Together these rows fix the rule: the values are the non-blank texts, trimmed at both ends,
// directly inside a matching element, itself directly inside a matching child of the root, in
// document order. For example A, two spaces and C leave the list A, C, so index 2 has no value.
const RecordCase recordCases[] = {
    {"index counts records when all are complete",
     records("<inforuas><kota>A</kota></inforuas><inforuas><kota>B</kota></inforuas><inforuas><kota>C</kota></inforuas>"),
     "kota", 1, "B"},
    {"an empty element shifts later records forward",
     records("<inforuas><kota>A</kota></inforuas><inforuas><kota></kota></inforuas><inforuas><kota>C</kota></inforuas>"),
     "kota", 1, "C"},
    {"and the last index then finds no value",
     records("<inforuas><kota>A</kota></inforuas><inforuas><kota>  </kota></inforuas><inforuas><kota>C</kota></inforuas>"),
     "kota", 2, std::nullopt},
    {"a missing element shifts the same way",
     records("<inforuas><kota>A</kota></inforuas><inforuas><tipe>B</tipe></inforuas><inforuas><kota>C</kota></inforuas>"),
     "kota", 1, "C"},
    {"a comment between records changes nothing",
     records("<inforuas><kota>A</kota></inforuas><!-- note --><inforuas><kota>B</kota></inforuas>"), "kota", 1, "B"},
    {"a processing instruction changes nothing",
     records("<inforuas><kota>A</kota></inforuas><?edit by hand?><inforuas><kota>B</kota></inforuas>"), "kota", 1, "B"},
    {"a nested element splits a text into two values",
     records("<inforuas><kota>A<b>x</b>A2</kota></inforuas><inforuas><kota>B</kota></inforuas>"), "kota", 1, "A2"},
    {"the nested element's text does not count",
     records("<inforuas><kota>A<b>x</b>A2</kota></inforuas><inforuas><kota>B</kota></inforuas>"), "kota", 2, "B"},
    {"the degree sign and a carriage return are resolved",
     records("<inforuas><gpsawal>S 01&#176; 35' 12,3\" &#13;E 103&#176; 36' 22,1\"</gpsawal></inforuas>"), "gpsawal", 0,
     "S 01\u00b0 35' 12,3\" \rE 103\u00b0 36' 22,1\""},
    {"predefined entities are resolved", records("<inforuas><namaruas>A &amp; B &lt;C&gt;</namaruas></inforuas>"),
     "namaruas", 0, "A & B <C>"},
    {"space at both ends goes, an inner double space stays",
     records("<inforuas><namaruas>\n\t\t  KOTA  BARU - DESA \n</namaruas></inforuas>"), "namaruas", 0, "KOTA  BARU - DESA"},
    {"the root may have any name", "<whatever><inforuas><kota>A</kota></inforuas></whatever>", "kota", 0, "A"},
    {"records deeper than the root's children do not count",
     records("<group><inforuas><kota>X</kota></inforuas></group><inforuas><kota>A</kota></inforuas>"), "kota", 0, "A"},
    {"names match exactly, case included", records("<inforuas><Kota>X</Kota><kota>A</kota></inforuas>"), "kota", 0, "A"},
    {"records under a default namespace are not found",
     "<data xmlns=\"urn:x\"><inforuas><kota>A</kota></inforuas></data>", "kota", 0, std::nullopt},
    {"a prefix declaration used by nothing changes nothing",
     "<data xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><inforuas><kota>A</kota></inforuas></data>", "kota",
     0, "A"},
    {"fewer values than the index", records("<inforuas><kota>A</kota></inforuas>"), "kota", 5, std::nullopt},
    {"the value is not reformatted", records("<inforuas><panjang>0,600</panjang></inforuas>"), "panjang", 0, "0,600"},
    {"CDATA is a text like any other", records("<inforuas><kota><![CDATA[ A ]]></kota></inforuas>"), "kota", 0, "A"},
};

TEST(RecordRule, Cases)
{
    // The table's name goes into each message, since all rows share one test and a bare mismatch
    // would not tell which row failed.
    for (const RecordCase& c : recordCases) {
        const RecordQuery query{"inforuas", c.element, c.index};
        // The span covers the single query, so the answer is the first and only value looked at
        // below.
        const RecordValues found = recordValues(c.document, std::span(&query, 1));
        // The parse is checked before the value: a row that expects no value must get that from a
        // document that was read, not from one that was refused. ASSERT leaves the whole test, so
        // later rows do not run after such a failure.
        ASSERT_TRUE(found.parse.parsed()) << c.name << ": " << found.parse.description;
        EXPECT_EQ(found.values.at(0), c.expected) << c.name;
    }
}

// Each text node is one value: a comment, a CDATA section or a processing instruction ends one,
// a character or entity reference does not.
const RecordCase textNodeCases[] = {
    {"a comment inside an element splits its text", records("<inforuas><tipe>A<!-- c -->X</tipe></inforuas>"), "tipe",
     1, "X"},
    {"the first part of a split text", records("<inforuas><tipe>A<!-- c -->X</tipe></inforuas>"), "tipe", 0, "A"},
    {"a CDATA section inside a text is a value of its own",
     records("<inforuas><tipe>A<![CDATA[B]]>C</tipe></inforuas>"), "tipe", 2, "C"},
    {"a processing instruction splits a text", records("<inforuas><tipe>A<?x y?>B</tipe></inforuas>"), "tipe", 1, "B"},
    {"character references do not split a text", records("<inforuas><tipe>A&#32;&#x42;C</tipe></inforuas>"), "tipe",
     0, "A BC"},
    {"entity references do not split a text", records("<inforuas><tipe>A &amp; B</tipe></inforuas>"), "tipe", 0,
     "A & B"},
    {"so nothing follows an unsplit text", records("<inforuas><tipe>A &amp; B</tipe></inforuas>"), "tipe", 1,
     std::nullopt},
    {"a declared entity is expanded in place",
     "<!DOCTYPE data [<!ENTITY a \"aaaaa\"><!ENTITY b \"&a;&a;\">]><data><inforuas><kota>x&b;y</kota></inforuas></data>",
     "kota", 0, "xaaaaaaaaaay"},
    {"an entity's elements count as if written out",
     "<!DOCTYPE data [<!ENTITY r \"<inforuas><kota>E</kota></inforuas>\">]><data>&r;<inforuas><kota>F</kota></inforuas></data>",
     "kota", 1, "F"},
    {"a reference that ends a text is trimmed like the rest", records("<inforuas><kota>A&#13;</kota></inforuas>"),
     "kota", 0, "A"},
    {"line ends inside a value read as line feeds", records("<inforuas><kota>A\r\nB\rC</kota></inforuas>"), "kota", 0,
     "A\nB\nC"},
    {"a prefixed record in its declared namespace is not found",
     "<data xmlns:p=\"urn:p\"><p:inforuas><kota>X</kota></p:inforuas><inforuas><kota>A</kota></inforuas></data>",
     "kota", 0, "A"},
    {"a record that leaves the default namespace again is found",
     "<data xmlns=\"urn:x\"><inforuas xmlns=\"\"><kota>A</kota></inforuas></data>", "kota", 0, "A"},
    {"a declaration naming another encoding is read as UTF-8",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><data><inforuas><kota>\xC3\xA9</kota></inforuas></data>", "kota",
     0, "\xC3\xA9"},
};

// Same procedure as Cases, on a table about where one text ends and the next begins. A, a CDATA
// section B, then C make three values, so index 2 is C, while "A &amp; B" stays one value and
// index 1 finds nothing.
TEST(RecordRule, TextNodes)
{
    for (const RecordCase& c : textNodeCases) {
        const RecordQuery query{"inforuas", c.element, c.index};
        const RecordValues found = recordValues(c.document, std::span(&query, 1));
        ASSERT_TRUE(found.parse.parsed()) << c.name << ": " << found.parse.description;
        EXPECT_EQ(found.values.at(0), c.expected) << c.name;
    }
}

// Several queries answered in one call must neither disturb each other nor differ from the same
// queries asked one at a time.
TEST(RecordRule, OneWalkForManyElementsGivesTheSameValues)
{
    // The second record has an empty b and the third has b before a, so the two lists drift apart:
    // 4 stands in the third record but is the second value of b.
    const std::string text = records(
        "<inforuas><a>1</a><b>2</b></inforuas><inforuas><a>3</a><b></b></inforuas><inforuas><b>4</b><a>5</a></inforuas>"
        "<other><a>6</a></other>");
    // Written out from the rule: a gives 1 3 5, b gives 2 4; <other> is no record.
    const std::optional<std::string> a[] = {"1", "3", "5", std::nullopt};
    // The blank b of the second record leaves no gap, so 4 moves up to index 1. The two empty
    // entries at the end keep both arrays four long, as the loop needs.
    const std::optional<std::string> b[] = {"2", "4", std::nullopt, std::nullopt};
    // Runs one past the longest list, so index 3 covers the case where neither a nor b has a value
    // left.
    for (std::size_t index = 0; index < 4; ++index) {
        // The queries ask for b before a, the reverse of the first record, so answers given in
        // document order instead of query order would show up. One asks for an element that occurs
        // nowhere, another for a different record tag in the same walk.
        const RecordQuery queries[] = {{"inforuas", "b", index}, {"inforuas", "a", index}, {"inforuas", "missing", index},
                                       {"other", "a", index}};
        const RecordValues found = recordValues(text, queries);
        ASSERT_TRUE(found.parse.parsed());
        EXPECT_EQ(found.values.at(0), b[index]) << index;
        EXPECT_EQ(found.values.at(1), a[index]) << index;
        EXPECT_EQ(found.values.at(2), std::nullopt) << index;
        // The single <other> record holds one a, so 6 is found at index 0 and nothing at 1 to 3.
        // It also must not appear as a fourth value of the a query above.
        EXPECT_EQ(found.values.at(3), index == 0 ? std::optional<std::string>("6") : std::nullopt) << index;
        // Asks the same four questions through the single-value function, which must agree, empty
        // results included.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(found.values[i], recordValue(text, queries[i].recordTag, queries[i].element, index)) << index << i;
    }
}

// Widens each character to two bytes by adding a zero byte, which is right for ASCII input only.
// The result starts with the byte-order mark, which a caller can cut off with substr(2).
std::string utf16(const std::string& ascii, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // The zero byte comes first in big-endian order and last in little-endian: A becomes 00 41
        // or 41 00. It is built as a one-character string because a literal "\0" would convert to
        // an empty string.
        out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    return out;
}

// A text that must fail, with a fragment its description must contain.
struct RefusedCase {
    const char* name;
    // A string with its own length, so a text can hold NUL bytes. Such rows give the length
    // explicitly: "<a>\0</a>" is 3 + 1 + 4 = 8 bytes, and without the 8 it would end at the NUL.
    std::string text;
    const char* says; // in the description: the reason, as the maintainer should hear it
};

// Builds nested entities, each made of ten references to the one before. The text stays under a
// kilobyte, yet l9 stands for 10 to the power of 9 copies of "lol", about 3 billion bytes.
std::string laughs()
{
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE data [<!ENTITY l0 \"lol\">";
    // Level 1 refers to l0, level 2 to l1 and so on, so each entity is declared before the one
    // that uses it. The last one declared is l9, the one the document refers to.
    for (int level = 1; level < 10; ++level) {
        text += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&l" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    return text + "]><data><inforuas><kota>&l9;</kota></inforuas></data>";
}

// Text that is not one well-formed, namespace-well-formed UTF-8 document, or that reaches outside
// itself, fails: no value is given from it.
const RefusedCase refusedCases[] = {
    {"empty", "", "empty"},
    {"white space only", "   ", "'<' not found"},
    {"truncated", "<data><inforuas>", "premature end"},
    {"no markup", "not xml at all", "'<' not found"},
    {"a closing tag that does not match", "<a></b>", "tag mismatch"},
    {"two root elements", "<a/><b/>", "extra content"},
    {"a NUL character", std::string("<a>\0</a>", 8), "a NUL byte"},
    {"an entity declared nowhere", records("<inforuas><kota>A&nbsp;B</kota></inforuas>"), "does not declare"},
    {"a bare ampersand", records("<inforuas><kota>A & B</kota></inforuas>"), "write it as &amp;"},
    {"a reference to a control character", records("<inforuas><kota>A&#1;</kota></inforuas>"), "the reference &#1;"},
    {"a hexadecimal reference to a control character", records("<inforuas><kota>A&#x1F;</kota></inforuas>"), "the reference &#31;"},
    {"a reference to NUL", records("<inforuas><kota>KUALA &#0;JERAMIN</kota></inforuas>"), "the reference &#0;"},
    {"text after the root element", records("<inforuas><kota>A</kota></inforuas>") + "trailing", "extra content"},
    {"an undeclared prefix", records("<inforuas><p:kota>A</p:kota></inforuas>"), "prefix p on kota is not defined"},
    {"a prefix bound to no namespace", "<data xmlns:p=\"\"><p:inforuas/></data>", "empty XML namespace"},
    {"a raw control character", records("<inforuas><kota>A\x01</kota></inforuas>"), "a control character"},
    {"bytes that are not UTF-8", records("<inforuas><kota>KUALA \xB0 JERAMIN</kota></inforuas>"), "not UTF-8"},
    {"UTF-16, little-endian", utf16(records("<inforuas><kota>A</kota></inforuas>"), false), "UTF-16"},
    {"UTF-16, big-endian", utf16(records("<inforuas><kota>A</kota></inforuas>"), true), "UTF-16"},
    {"an entity that expands a billion times", laughs(), "expands far beyond"},
    {"an entity that refers to itself", "<!DOCTYPE data [<!ENTITY a \"x&a;\">]><data>&a;</data>", "refers to itself"},
    {"an external entity", "<!DOCTYPE data [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><data><inforuas><kota>&e;</kota></inforuas></data>", "another file"},
    {"an entity from an external DTD, never read",
     "<!DOCTYPE data SYSTEM \"file:///etc/xml/catalog\"><data><inforuas><kota>&e;</kota></inforuas></data>", "another file"},
    {"an external parameter entity",
     "<!DOCTYPE data [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]><data/>", "another file"},
    {"a NUL byte after the root element", records("<inforuas><kota>A</kota></inforuas>") + std::string("\0<x/>", 5), "a NUL byte"},
    {"a NUL byte before the root element", std::string("\0", 1) + records("<inforuas><kota>A</kota></inforuas>"), "NUL"},
};

// The parser's own words, which mean nothing to a maintainer: its function and option names.
bool inParsersWords(const std::string& description)
{
    // The search is case-sensitive: lower-case "xml" counts as the parser's wording, while "XML",
    // as in "no XML file may hold", is allowed. Names that occur with either first letter are
    // therefore listed twice.
    for (const char* word : {"xml", "XML_", "internal error", "Huge input", "EntityRef", "CharRef", "StartTag",
                             "startTag", "AttValue", "attValue"})
        if (description.find(word) != std::string::npos)
            return true;
    return false;
}

// Each text is checked four ways: it is refused, the reason is named, the parser's own terms stay
// out, and no value comes from it.
TEST(XmlParse, RefusesWhatIsNotOneWellFormedDocument)
{
    for (const RefusedCase& c : refusedCases) {
        const XmlParseResult result = parseXml(c.text);
        EXPECT_FALSE(result.parsed()) << c.name;
        // Looks for a fragment, so the rest of the sentence may change freely. Character
        // references are expected in decimal however they were written: &#x1F; must be reported as
        // &#31;.
        EXPECT_NE(result.description.find(c.says), std::string::npos) << c.name << ": " << result.description;
        EXPECT_FALSE(inParsersWords(result.description)) << c.name << ": " << result.description;
        // Matters most where a complete record comes before the fault: with "trailing" after the
        // root, A has already been passed when the error turns up, and must still not be returned.
        EXPECT_EQ(recordValue(c.text, "inforuas", "kota", 0), std::nullopt) << c.name;
    }
}

// Like RefusedCase, but with several fragments and an exact position, so it also covers the advice
// and the place given to the reader.
struct WordedCase {
    const char* name;
    std::string text;
    std::vector<std::string> says; // each in the description
    // Line and column, both counted from 1.
    XmlPosition at;
};

// What a maintainer saving from an editor or a spreadsheet does, and what the reader tells them.
TEST(XmlParse, AFailureSaysWhatIsWrongAndHowToMendIt)
{
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n<inforuas><kota>";
    const auto record = [&](const std::string& kota) { return start + kota + "</kota></inforuas>\n</data>\n"; };
    // Faulty references and a bare < are placed just after what was read: in "A & B" the & is in
    // column 19 and the position is 20; in "A&nbsp;B" the reference ends at 23 and the position is
    // 24. Forbidden bytes are placed at the byte itself: "KUALA " fills columns 17 to 22, so the
    // stray byte is at 23.
    const std::vector<WordedCase> cases = {
        {"a bare ampersand", record("A & B"), {"bare &", "&amp;"}, {3, 20}},
        {"an ampersand in an attribute", "<data note='A & B'/>", {"bare &", "&amp;"}, {1, 16}},
        {"a reference to NUL", record("A&#0;B"), {"&#0;", "no XML file may hold"}, {3, 22}},
        {"a bare less-than sign", record("A < B"), {"&lt;"}, {3, 20}},
        {"an entity of HTML", record("A&nbsp;B"), {"does not declare", "&amp;"}, {3, 24}},
        {"Latin-1 bytes", record("KUALA \xB0 JERAMIN"), {"not UTF-8", "Latin-1", "save the file as UTF-8"}, {3, 23}},
        {"UTF-16 with its byte-order mark", utf16(record("A"), false), {"UTF-16", "save it as UTF-8"}, {1, 1}},
        {"UTF-16 big-endian", utf16(record("A"), true), {"UTF-16", "save it as UTF-8"}, {1, 1}},
        {"UTF-16 without a byte-order mark", utf16(record("A"), false).substr(2), {"UTF-16", "save it as UTF-8"}, {1, 1}},
        {"a NUL byte after the root element", record("A") + std::string("\0\0\0", 3), {"NUL", "no XML file may hold"},
         {5, 1}},
        {"a control character typed in", record("A\x0B"), {"control character", "remove it"}, {3, 18}},
        // Its first bytes would make libxml2 read it as EBCDIC.
        {"EBCDIC", std::string("\x4C\x6F\xA7\x94\x93\x40", 6) + "<d/>", {"not UTF-8", "save the file as UTF-8"}, {1, 3}},
    };
    for (const WordedCase& c : cases) {
        const XmlParseResult result = parseXml(c.text);
        ASSERT_FALSE(result.parsed()) << c.name;
        // These faults have to be told apart from texts that are merely too large, which have a
        // status of their own.
        EXPECT_EQ(result.status, XmlParseStatus::NotWellFormed) << c.name;
        for (const std::string& part : c.says)
            EXPECT_NE(result.description.find(part), std::string::npos) << c.name << ": " << result.description;
        EXPECT_FALSE(inParsersWords(result.description)) << c.name << ": " << result.description;
        EXPECT_EQ(result.at, c.at) << c.name << ": " << result.at.line << ":" << result.at.column;
    }
}

// Numbers the names a0, a1 and so on, because XML forbids the same attribute twice on one element.
// A repeated name would make the text fail for another reason than the count.
std::string withAttributes(std::size_t count)
{
    std::string tag = "<inforuas";
    for (std::size_t i = 0; i < count; ++i)
        tag += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return tag + "><kota>A</kota></inforuas>";
}

// Values that hold what ends a tag, or quotes of the other kind.
std::string withAwkwardValues(std::size_t count)
{
    std::string tag = "<inforuas";
    // Even attributes hold ">= in single quotes, odd ones '>/ in double quotes. Counting that
    // stopped at the first >, or paired quotes without regard to their kind, would go wrong here.
    for (std::size_t i = 0; i < count; ++i)
        tag += i % 2 ? " a" + std::to_string(i) + "=\"'>/\"" : " a" + std::to_string(i) + "='\">='";
    return tag + "><kota>A</kota></inforuas>";
}

// Writes its own root, since records gives a root without attributes. The record inside stays
// ordinary, so only the root can reach the limit.
std::string onTheRoot(std::size_t count)
{
    std::string root = "<data";
    for (std::size_t i = 0; i < count; ++i)
        root += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return root + "><inforuas><kota>A</kota></inforuas></data>";
}

// Gives a document whose deepest element is at the given level, for 2 or more. A complete record
// comes first, so a value has been passed by the time the depth becomes too great.
std::string nested(std::size_t levels)
{
    std::string open, close;
    // Starts at 2 because <data> and <inforuas> already are levels 1 and 2: for 64 levels the loop
    // adds 62 <b> elements.
    for (std::size_t i = 2; i < levels; ++i) {
        open += "<b>";
        close += "</b>";
    }
    return "<data><inforuas><kota>A</kota></inforuas><inforuas>" + open + close + "</inforuas></data>";
}

// A pair of texts on either side of one limit. Having both shows that the limit itself causes the
// refusal, and not something else in the text.
struct LimitCase {
    const char* name;
    std::string within; // just within the limit: parses
    std::string beyond; // just beyond it: fails, naming it
    XmlLimit limit;
    std::string says;
};

// The reader's fixed limits, the kiosk's and the check's alike: each one is where its constant
// says, and a text beyond it fails as too large, naming the limit.
TEST(XmlParse, ATextBeyondALimitFailsNamingTheLimit)
{
    // Character references in an entity's value are resolved when it is declared, so &#60; and
    // &#61; become < and = there. The start tag with its 300 attributes exists only once &e; is
    // expanded, and cannot be found by scanning the text as written.
    std::string entity = "<!DOCTYPE data [<!ENTITY e \"&#60;x";
    for (int i = 0; i < 300; ++i)
        entity += " a" + std::to_string(i) + "&#61;''";
    entity += "/>\">]><data><inforuas>&e;</inforuas></data>";
    // Up to the byte limit with comments after the root, none of them long.
    std::string padded = records("<inforuas><kota>A</kota></inforuas>");
    const std::string comment = "<!-- -->\n";
    padded.reserve(xmlByteLimit + 1);
    // Adds whole comments of 9 bytes while one still fits, which leaves 0 to 8 bytes free.
    // Comments and white space are allowed after the root, so the document stays well-formed.
    while (padded.size() + comment.size() <= xmlByteLimit)
        padded += comment;
    // Fills the remainder so that the text is exactly as long as the limit; the matching text
    // beyond it is one line feed longer.
    padded.append(xmlByteLimit - padded.size(), '\n');
    const std::vector<LimitCase> cases = {
        {"attributes on an element", records(withAttributes(attributeLimit)), records(withAttributes(attributeLimit + 1)),
         XmlLimit::Attributes, "more than 256 attributes"},
        {"attributes on the root", onTheRoot(attributeLimit), onTheRoot(attributeLimit + 1), XmlLimit::Attributes,
         "element <data> has more than 256 attributes"},
        {"attributes in an entity's markup", "<data/>", entity, XmlLimit::Attributes, "more than 256 attributes"},
        {"attributes whose values hold > and quotes", records(withAwkwardValues(attributeLimit)),
         records(withAwkwardValues(attributeLimit + 1)), XmlLimit::Attributes, "more than 256 attributes"},
        {"nesting", nested(nestingLimit), nested(nestingLimit + 1), XmlLimit::Nesting, "nested deeper than 64 levels"},
        {"bytes", padded, padded + "\n", XmlLimit::Bytes, "larger than 64 MB"},
        {"one piece", records("<inforuas><kota>A<!--" + std::string(pieceLimit / 2, 'c') + "--></kota></inforuas>"),
         records("<inforuas><kota>A<!--" + std::string(pieceLimit + 1, 'c') + "--></kota></inforuas>"), XmlLimit::Piece,
         "longer than 10 MB"},
    };
    for (const LimitCase& c : cases) {
        // The second parse stands in the failure message, which is evaluated only when the check
        // fails, so a passing row parses this text once.
        EXPECT_TRUE(parseXml(c.within).parsed()) << c.name << ": " << parseXml(c.within).description;
        const XmlParseResult result = parseXml(c.beyond);
        EXPECT_EQ(result.status, XmlParseStatus::TooLarge) << c.name << ": " << result.description;
        // The limit is checked as well as the status, because a large text could run into a
        // different limit first and would still be reported as too large.
        EXPECT_EQ(result.limit, c.limit) << c.name;
        EXPECT_NE(result.description.find(c.says), std::string::npos) << c.name << ": " << result.description;
        EXPECT_NE(result.description.find("the most the reader takes"), std::string::npos) << c.name;
        // Several of these texts, such as the nested and the padded one, hold a complete A ahead
        // of the place where the limit is passed. It must not be given out.
        EXPECT_EQ(recordValue(c.beyond, "inforuas", "kota", 0), std::nullopt) << c.name;
    }
}

// The '=' inside quoted values and inside comments, CDATA and instructions is no attribute.
TEST(XmlParse, EqualsSignsOutsideStartTagsAreNoAttributes)
{
    // Twice the limit, so counting any one of these runs as attributes would be enough to refuse
    // the text.
    const std::string many(attributeLimit * 2, '=');
    const std::string text = records("<inforuas note='" + many + "' other=\"" + many + "\"><kota>" + many +
                                     "<!--" + many + "--><![CDATA[" + many + "]]><?pi " + many + "?></kota></inforuas>");
    const XmlParseResult result = parseXml(text);
    EXPECT_TRUE(result.parsed()) << result.description;
    // The comment ends the first text, so index 0 is the run written directly after <kota>, and
    // the CDATA section is a later value.
    EXPECT_EQ(recordValue(text, "inforuas", "kota", 0), many);
}

// Differs from the nested entities above in that the growth comes from plain repetition. The text
// as written is only a little over 1 MiB, far from the byte limit, so the refusal must come from
// the expanded size.
TEST(XmlParse, TextExpandedPastTheBoundFails)
{
    // 1 MiB of entity text used 70 times: each reference alone is ordinary, together they pass 64 MiB.
    std::string text = "<!DOCTYPE data [<!ENTITY big \"" + std::string(1024 * 1024, 'x') + "\">]><data><inforuas>";
    for (int i = 0; i < 70; ++i)
        text += "<kota>&big;</kota>";
    text += "</inforuas></data>";
    const XmlParseResult result = parseXml(text);
    EXPECT_FALSE(result.parsed());
}

// A small reader of its own events: the line and column of every element.
class ElementPositions final : public XmlEvents {
public:
    // Asks for the position during the event, while the reader is at this element, and copies the
    // name into a string of its own because the list is used after the parse ends.
    bool startElement(const XmlElementName& name, std::size_t, const XmlReading& reading) override
    {
        positions.emplace_back(std::string(name.local), reading.elementPosition());
        return false;
    }
    void endElement(std::size_t) override {}
    void textNode(std::string_view) override {}
    // In the order of the start tags. It is not cleared between parses, so each parse that is
    // compared needs a new object.
    std::vector<std::pair<std::string, XmlPosition>> positions;
};

// The same layout written with three kinds of line end must give the same positions: a carriage
// return alone is one line end, and one followed by a line feed is also one, not two.
TEST(XmlParse, PositionsCountEveryKindOfLineEnd)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"line feeds", "<d>\n<a/>\n\n  <b\n x='1'/>\n</d>"},
        {"carriage returns", "<d>\r<a/>\r\r  <b\r x='1'/>\r</d>"},
        {"both", "<d>\r\n<a/>\r\n\r\n  <b\r\n x='1'/>\r\n</d>"},
    };
    for (const auto& c : cases) {
        ElementPositions events;
        ASSERT_TRUE(parseXml(c.text, events).parsed()) << c.name;
        const std::vector<std::pair<std::string, XmlPosition>> expected = {
            {"d", {1, 1}}, {"a", {2, 1}}, {"b", {4, 3}}};
        EXPECT_EQ(events.positions, expected) << c.name;
    }
}

// A byte-order mark, as Notepad saves UTF-8, moves no position.
TEST(XmlParse, AByteOrderMarkMovesNoLineOrColumn)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string failing[] = {
        "<d>\n<a>\n</b>\n</d>",    // the end tag on line 3
        "<d>\n<a/>\n</d>\n<e/>",   // a second root at the start of line 4
        "<d x='1'>\n<a>A & B</a></d>", // the bare & on line 2
        "<d>&#0;</d>",              // on line 1, where the mark stands
    };
    for (const std::string& text : failing) {
        const XmlParseResult without = parseXml(text), with = parseXml(bom + text);
        ASSERT_FALSE(with.parsed()) << text;
        // Compares the two parses with each other instead of with fixed numbers, so this test
        // holds only that the mark makes no difference; exact positions are checked elsewhere.
        EXPECT_EQ(with.at, without.at) << text << ": " << with.at.line << ":" << with.at.column << " against "
                                       << without.at.line << ":" << without.at.column;
        EXPECT_EQ(with.description, without.description) << text;
    }
    // Puts <b> behind <a/> on the same line, in column 7, so columns in the middle of a line are
    // compared as well.
    const std::string parsing = "<d>\n  <a/><b\n x='1'/>\n</d>";
    ElementPositions without, with;
    ASSERT_TRUE(parseXml(parsing, without).parsed());
    ASSERT_TRUE(parseXml(bom + parsing, with).parsed());
    EXPECT_EQ(with.positions, without.positions);
    // The root counts as column 1 although the mark comes before it. The extra parentheses keep
    // the comma inside the braces from being taken as separating macro arguments.
    EXPECT_EQ(with.positions.front().second, (XmlPosition{1, 1}));
}

TEST(XmlParse, AFailureSaysWhereInLinesAndCharacters)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t line;
    } cases[] = {
        {"a mismatched end tag", "<d>\n<a>\n</b>\n</d>", 3},
        {"after carriage returns alone", "<d>\r<a>\r</b>\r</d>", 3},
        {"text that is not UTF-8", "<d>\n\n<a>\xB0</a></d>", 3},
        {"a second root", "<d/>\n\n\n<e/>", 4},
    };
    for (const auto& c : cases) {
        const XmlParseResult result = parseXml(c.text);
        ASSERT_FALSE(result.parsed()) << c.name;
        EXPECT_EQ(result.at.line, c.line) << c.name << ": " << result.description;
        // The exact column is left open here; the check only requires that one was given, as
        // columns count from 1.
        EXPECT_GE(result.at.column, 1u) << c.name;
    }
}

} // namespace
} // namespace roadkiosk
