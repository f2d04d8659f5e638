/*
 * Picks the queried values out of an XML text while it is being parsed. The constructor groups the
 * queries by element name. Start and end events then track the open record and element, and each
 * text node is counted against the queries for that element. recordValues answers a whole list in
 * one parse, and recordValue passes it a list of one.
 */
#include "content/RecordRule.h"

#include <algorithm>

namespace roadkiosk {

RecordRuleReader::RecordRuleReader(std::span<const RecordQuery> queries)
    : queries_(queries),
      values_(queries.size()),
      seen_(queries.size(), 0),
      missing_(queries.size())
{
    for (std::size_t i = 0; i < queries.size(); ++i) {
        byElement_[queries[i].element].push_back(i);
        if (std::find(tags_.begin(), tags_.end(), queries[i].recordTag) == tags_.end())
            tags_.push_back(queries[i].recordTag);
    }
}

bool RecordRuleReader::startElement(const XmlElementName& name, std::size_t depth, const XmlReading&)
{
    // With no queries, or once the last value is found, elements are declined so that their text
    // is not collected.
    if (missing_ == 0 || !name.nameSpace.empty())
        return false;
    if (depth == 2) {
        const auto tag = std::find(tags_.begin(), tags_.end(), name.local);
        // Keeps the view from the query, not the parser's own name.
        recordTag_ = tag == tags_.end() ? std::string_view() : *tag;
        return false;
    }
    if (depth != 3 || recordTag_.empty())
        return false;
    const auto found = byElement_.find(name.local);
    if (found == byElement_.end())
        return false;
    taking_ = &found->second;
    return true;
}

void RecordRuleReader::endElement(std::size_t depth)
{
    if (depth == 3)
        taking_ = nullptr;
    else if (depth == 2)
        recordTag_ = {};
}

void RecordRuleReader::textNode(std::string_view text)
{
    if (!taking_)
        return;
    for (const std::size_t i : *taking_) {
        // The list is grouped by element name alone, so its queries may want different record
        // tags.
        if (values_[i] || queries_[i].recordTag != recordTag_)
            continue;
        // With recordIndex 1, the first text finds 0 and raises the count to 1; the second matches
        // and is stored.
        if (seen_[i]++ == queries_[i].recordIndex) {
            values_[i] = std::string(text);
            --missing_;
        }
    }
}

RecordValues recordValues(std::string_view text, std::span<const RecordQuery> queries)
{
    RecordRuleReader reader(queries);
    RecordValues result{parseXml(text, reader), {}};
    // Values found before a later parse error are discarded here.
    result.values = result.parse.parsed() ? std::move(reader.values())
                                          : std::vector<std::optional<std::string>>(queries.size());
    return result;
}

std::optional<std::string> recordValue(std::string_view text, std::string_view recordTag, std::string_view element,
                                       std::size_t recordIndex)
{
    const RecordQuery query{recordTag, element, recordIndex};
    return std::move(recordValues(text, std::span(&query, 1)).values.front());
}

} // namespace roadkiosk
