/*
 * Checks the text form of the visit counts. A table of texts runs through one parameterized test,
 * which separates texts that parse from texts refused as a whole. Two plain tests then cover the
 * round trip from record to text and back, and the mapping from scene names to slots of the
 * counts.
 */
#include "app/VisitRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace roadkiosk::testing {
namespace {

constexpr const char* heading = "roadkiosk visit record 1\n";

struct RecordCase {
    const char* name;
    std::string text;
    std::optional<std::uint64_t> menuVisits; // none: not a record
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class VisitRecordText : public ::testing::TestWithParam<RecordCase> {};

TEST_P(VisitRecordText, IsReadOnlyAsWritten)
{
    const auto record = parseVisitRecord(GetParam().text);
    // Stops here on a mismatch, so the expected count is dereferenced below only when it is
    // present.
    ASSERT_EQ(record.has_value(), GetParam().menuVisits.has_value());
    if (record) {
        EXPECT_EQ(record->visits[0], *GetParam().menuVisits);
    }
}

// The NUL row passes its length because a string built from the bare literal would end at the NUL.
// The count beyond 64 bits has twenty digits, above the largest value of 18446744073709551615.
INSTANTIATE_TEST_SUITE_P(Records, VisitRecordText, ::testing::Values(
    RecordCase{"as written", std::string(heading) + "last-touch 17\nvisits main-menu 4\nvisits website 1\n", 4},
    RecordCase{"only the heading", heading, 0},
    RecordCase{"no heading", "last-touch 17\nvisits main-menu 4\n", std::nullopt},
    RecordCase{"another version", "roadkiosk visit record 2\nvisits main-menu 4\n", std::nullopt},
    RecordCase{"a family of its own", std::string(heading) + "visits main-menu\"} 1\n", std::nullopt},
    RecordCase{"a family not known", std::string(heading) + "visits kitchen 1\n", std::nullopt},
    RecordCase{"a negative count", std::string(heading) + "visits main-menu -4\n", std::nullopt},
    RecordCase{"a count with a blank", std::string(heading) + "visits main-menu  4\n", std::nullopt},
    RecordCase{"a count beyond 64 bits", std::string(heading) + "visits main-menu 99999999999999999999\n", std::nullopt},
    RecordCase{"a line cut short (no line break)", std::string(heading) + "visits main-menu 4", std::nullopt},
    RecordCase{"an empty file", "", std::nullopt},
    RecordCase{"a NUL", std::string(heading) + std::string("visits main-menu 4\0\n", 21), std::nullopt},
    RecordCase{"larger than a record", std::string(heading) + std::string(5000, '#') + "\n", std::nullopt}));

TEST(VisitRecord, WrittenAndReadBackEveryFamily)
{
    VisitRecord record;
    record.lastTouch = 1798200250;
    // Each slot gets its own count (7, 1007, 2007 and so on), so two families swapped in writing
    // or reading would make the records differ.
    for (std::size_t i = 0; i < record.visits.size(); ++i)
        record.visits[i] = 1000 * i + 7;
    EXPECT_EQ(parseVisitRecord(visitRecordText(record)), record);
}

TEST(VisitRecord, EveryFamilyIsAScreenScene)
{
    // The introduction is no visitor's; every other scene is one family's.
    EXPECT_FALSE(familyOfScene(scenes::introduction));
    // The first and the last slot are pinned, so a change at either end of the family order fails
    // here.
    EXPECT_EQ(familyOfScene(scenes::mainMenu), 0u);
    EXPECT_EQ(familyOfScene(scenes::bridgePhoto), screenFamilies.size() - 1);
    EXPECT_FALSE(familyOfScene("Scene 8"));
}

} // namespace
} // namespace roadkiosk::testing
