#pragma once

#include "content/XmlReading.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace roadkiosk {

// One value the record rule is asked for.
struct RecordQuery {
    std::string_view recordTag;
    std::string_view element;
    std::size_t recordIndex = 0;
};

// The record rule, applied as the text is read: for each query, the text values of its element in
// every record (a child of the root named by its tag, in no namespace) counted across records in
// document order, and the one at its record index. Each text node is one value.
class RecordRuleReader final : public XmlEvents {
public:
    explicit RecordRuleReader(std::span<const RecordQuery> queries);

    bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) override;
    void endElement(std::size_t depth) override;
    void textNode(std::string_view text) override;
    bool wantsMore() const override { return missing_ > 0; }
    // How many queries have no value yet.
    std::size_t missing() const { return missing_; }

    // One per query, in their order; meaningful only once the parse has said Parsed.
    std::vector<std::optional<std::string>>& values() { return values_; }

private:
    std::span<const RecordQuery> queries_;
    std::vector<std::optional<std::string>> values_;
    std::vector<std::size_t> seen_;
    std::size_t missing_;
    // Queries by element name, and the tags that make a record.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byElement_;
    std::vector<std::string_view> tags_;
    std::string_view recordTag_;             // of the open record; empty: none is open
    const std::vector<std::size_t>* taking_ = nullptr; // the queries of the open element
};

struct RecordValues {
    XmlParseResult parse;
    std::vector<std::optional<std::string>> values; // one per query; all none unless parsed
};

RecordValues recordValues(std::string_view text, std::span<const RecordQuery> queries);

// One query alone: no value also when the text does not parse.
std::optional<std::string> recordValue(std::string_view text, std::string_view recordTag, std::string_view element,
                                       std::size_t recordIndex);

} // namespace roadkiosk
