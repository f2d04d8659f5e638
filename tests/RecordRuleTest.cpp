/*
 * Pins down how recordValue picks a value out of an XML document, and which texts
 * XmlDocument::parse takes. A table of small documents drives the first test, each row parsed and
 * asked for one value. The second test holds recordValues to the answers of recordValue, and the
 * last two cover malformed texts and declared entities. Throughout, the index counts the values
 * found, not the records.
 */
#include "content/RecordRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace roadkiosk {
namespace {

struct RecordCase {
    // Printed when the row fails, so it states the rule the row stands for.
    const char* name;
    std::string document;
    const char* element;
    // Counted from zero over the element's non-blank texts in the whole document.
    std::size_t index;
    std::optional<std::string> expected; // nullopt: no value
};

// Puts the body directly under one root, where records count. Rows about the root itself write
// their document out in full.
std::string records(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><data>" + body + "</data>"; }

// With A, an empty kota and C, the values are A and C: index 1 gives C and index 2 nothing. With
// A, a nested b and A2 in one kota, then B in the next record, they are A, A2 and B.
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
    for (const RecordCase& c : recordCases) {
        const auto document = XmlDocument::parse(c.document);
        // An assertion, because the next line dereferences the document; a row that does not parse
        // ends the test, and later rows are not tried.
        ASSERT_TRUE(document) << c.name;
        // Both sides are optionals, so no value and an empty text are different answers.
        EXPECT_EQ(recordValue(*document, "inforuas", c.element, c.index), c.expected) << c.name;
    }
}

TEST(RecordRule, OneWalkForManyElementsGivesTheSameValues)
{
    // Here a has the values 1, 3 and 5, and b only 2 and 4, as its blank one is skipped. Index 1
    // therefore gives 3 and 4, which come from different records.
    const auto document = XmlDocument::parse(records(
        "<inforuas><a>1</a><b>2</b></inforuas><inforuas><a>3</a><b></b></inforuas><inforuas><b>4</b><a>5</a></inforuas>"));
    ASSERT_TRUE(document);
    // Runs one past the last value of a, so that index 3 finds nothing for any of the names.
    for (std::size_t index = 0; index < 4; ++index) {
        // Asked for in another order than the first record has them, with a name found nowhere, so
        // each answer must land in the place of its own name.
        const std::string_view elements[] = {"b", "a", "missing"};
        const auto values = recordValues(*document, "inforuas", elements, index);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(values[i], recordValue(*document, "inforuas", elements[i], index)) << index << elements[i];
    }
}

TEST(XmlDocumentParse, RefusesWhatIsNotOneWellFormedDocument)
{
    // The last text gives its length, 8, because it holds a NUL: built from the pointer alone it
    // would end there, as "<a>", and test an unclosed element instead.
    for (const std::string& text : std::vector<std::string>{"", "   ", "<data><inforuas>", "not xml at all", "<a></b>", "<a/><b/>",
                                                            std::string("<a>\0</a>", 8)})
        EXPECT_FALSE(XmlDocument::parse(text)) << text;
}

TEST(XmlDocumentParse, ADeclaredEntityParsesAndItsValueGrowsNoFurtherThanDeclared)
{
    // Entity a is ten characters and b is five times a, so the text x&b; comes to 1 + 5 * 10 = 51
    // characters when fully expanded.
    const auto document = XmlDocument::parse(
        "<!DOCTYPE data [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><data><inforuas><kota>x&b;</kota></inforuas></data>");
    ASSERT_TRUE(document) << "the document is well-formed";
    const auto value = recordValue(*document, "inforuas", "kota", 0);
    ASSERT_TRUE(value);
    // Only an upper bound: a value with the entity left unexpanded would pass as well.
    EXPECT_LE(value->size(), 1u + 5u * 10u) << *value;
}

} // namespace
} // namespace roadkiosk
