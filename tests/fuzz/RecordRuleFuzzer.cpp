// Any bytes as a data file: parsed, or refused; a parsed one is read by the record rule for the fields
// of every family that shows a data file, and bound into a screen's fields as the loader binds them.
#include "FuzzCheck.h"
#include "content/RecordRule.h"
#include "content/XmlFileLoad.h"
#include "screens/bridges/BridgeScreens.h"
#include "screens/sections/SectionScreens.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace roadkiosk {
namespace {

struct Family {
    std::string_view code; // makes the field ids of the families distinct when bound together
    std::string_view recordTag;
    std::span<const FieldPattern> fields;
};

const std::array<Family, 4>& families()
{
    static const std::array<Family, 4> all = {{
        {"001", "inforuas", sectionInfoFields()},
        {"002", "inforuas", sectionSurveyHeaderFields()},
        {"003", "surveyruas", sectionSurveyFields()},
        {"001001", "inforuas", bridgeInfoFields()},
    }};
    return all;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A value as a field shows it: some text, no space at its ends, and never longer than the file,
// as references only ever shrink, unless the file declares entities, which expand within a bound.
void checkValue(std::string_view value, std::size_t longest)
{
    require(!value.empty(), "an empty value");
    require(!isSpace(value.front()) && !isSpace(value.back()), "a value with space at an end");
    require(value.size() <= longest, "a value longer than its file, or than entities may expand to");
}

// The texts a screen was given, in the order they came.
class RecordingFields final : public FieldTexts {
public:
    explicit RecordingFields(std::span<const FieldBinding> bindings) : bindings_(bindings) {}

    bool setFieldText(std::string_view fieldId, std::string_view text) override
    {
        bool bound = false;
        for (const FieldBinding& binding : bindings_)
            bound = bound || binding.fieldId == fieldId;
        require(bound, "a text for a field that nothing binds");
        given.emplace_back(fieldId, text);
        return true;
    }

    std::vector<std::pair<std::string, std::string>> given;

private:
    std::span<const FieldBinding> bindings_;
};

// Binds as the loader does and expects exactly the bound values, each once, in binding order.
void checkBinding(std::string_view text, std::span<const FieldBinding> bindings,
                  std::span<const std::optional<std::string>> expected)
{
    RecordingFields fields(bindings);
    const RecordValues found = readBoundValues(text, bindings);
    require(found.parse.parsed(), "a text that parsed once fails when bound");
    applyBindings(found, bindings, fields);
    std::vector<std::pair<std::string, std::string>> wanted;
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (expected[i])
            wanted.emplace_back(bindings[i].fieldId, *expected[i]);
    require(fields.given == wanted, "the bound texts are not the record rule's values in binding order");
}

// One family's fields at one record index: the one-walk reading agrees with reading each field
// alone, every value is sound, and binding gives the screen just those values.
std::vector<std::optional<std::string>> checkFamily(std::string_view text, const Family& family,
                                                    std::size_t recordIndex, std::size_t longest)
{
    std::vector<RecordQuery> queries;
    for (const FieldPattern& field : family.fields)
        queries.push_back({family.recordTag, field.element, recordIndex});
    RecordValues found = recordValues(text, queries);
    require(found.parse.parsed(), "a text that parsed once fails");
    const std::vector<std::optional<std::string>> values = std::move(found.values);
    require(values.size() == queries.size(), "not one value or none per element");
    for (std::size_t i = 0; i < queries.size(); ++i) {
        require(recordValue(text, family.recordTag, queries[i].element, recordIndex) == values[i],
                "reading many elements in one pass disagrees with reading one");
        if (values[i]) {
            checkValue(*values[i], longest);
            // Each value counted before it takes at least one byte of the file.
            require(recordIndex < longest, "a value at an index no file of this size reaches");
        }
    }
    const std::vector<FieldBinding> bindings =
        bindingsFor(family.fields, family.code, family.recordTag, recordIndex);
    checkBinding(text, bindings, values);
    return values;
}

bool named(const xmlNode* node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE && !node->ns && name == reinterpret_cast<const char*>(node->name);
}

// The record rule from its definition, on libxml2's tree of the same text: an independent walk
// over separately parsed text nodes. No value when the tree parser refuses the text.
std::optional<std::vector<std::optional<std::string>>> treeValues(std::string_view text, const Family& family,
                                                                  std::size_t recordIndex)
{
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR |
                                           XML_PARSE_NOWARNING);
    if (!document)
        return std::nullopt;
    std::vector<std::optional<std::string>> values;
    const xmlNode* root = xmlDocGetRootElement(document);
    for (const FieldPattern& field : family.fields) {
        std::size_t seen = 0;
        std::optional<std::string> value;
        for (const xmlNode* record = root ? root->children : nullptr; record && !value; record = record->next) {
            if (!named(record, family.recordTag))
                continue;
            for (const xmlNode* element = record->children; element && !value; element = element->next) {
                if (!named(element, field.element))
                    continue;
                for (const xmlNode* node = element->children; node && !value; node = node->next) {
                    if ((node->type != XML_TEXT_NODE && node->type != XML_CDATA_SECTION_NODE) || !node->content)
                        continue;
                    const std::string_view run = trimXmlSpace(reinterpret_cast<const char*>(node->content));
                    if (!run.empty() && seen++ == recordIndex)
                        value = std::string(run);
                }
            }
        }
        values.push_back(std::move(value));
    }
    xmlFreeDoc(document);
    return values;
}

} // namespace
} // namespace roadkiosk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace roadkiosk;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const XmlParseResult parse = parseXml(text);
    if (!parse.parsed()) {
        require(!parse.description.empty(), "a failure that says nothing");
        return 0;
    }
    const std::size_t longest = text.find("<!ENTITY") == std::string_view::npos ? size : expandedTextLimit;

    // The first records, one that the file's size picks, and one past any a file of this size holds.
    const std::array<std::size_t, 4> indexes = {0, 1, size % 23, size};
    const auto& all = families();
    std::array<std::vector<std::optional<std::string>>, 4> picked; // each family at its own index
    for (std::size_t f = 0; f < all.size(); ++f)
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            auto values = checkFamily(text, all[f], indexes[i], longest);
            if (i == f % indexes.size())
                picked[f] = std::move(values);
        }

    // All families in one set of bindings, at different records and tags: bound one by one.
    std::vector<FieldBinding> mixed;
    std::vector<std::optional<std::string>> expected;
    for (std::size_t f = 0; f < all.size(); ++f) {
        const std::vector<FieldBinding> bindings =
            bindingsFor(all[f].fields, all[f].code, all[f].recordTag, indexes[f % indexes.size()]);
        mixed.insert(mixed.end(), bindings.begin(), bindings.end());
        expected.insert(expected.end(), picked[f].begin(), picked[f].end());
    }
    checkBinding(text, mixed, expected);

    // Each family at its own index, as a tree reader sees it.
    for (std::size_t f = 0; f < all.size(); ++f) {
        const auto fromTree = treeValues(text, all[f], indexes[f % indexes.size()]);
        require(!fromTree || *fromTree == picked[f], "the streaming record rule disagrees with a walk over a tree");
    }
    return 0;
}
