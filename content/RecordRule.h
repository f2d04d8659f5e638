#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace roadkiosk {

// A parsed data file. Only a well-formed text with exactly one root element becomes one.
class XmlDocument {
public:
    // Parses UTF-8 text: references resolved, text trimmed at both ends, blank text, comments and
    // processing instructions dropped. No value on a text that is not well-formed.
    static std::optional<XmlDocument> parse(std::string_view text);

    const pugi::xml_node root() const { return root_; }

private:
    explicit XmlDocument(std::unique_ptr<pugi::xml_document> document);
    std::unique_ptr<pugi::xml_document> document_;
    pugi::xml_node root_;
};

// A text with the XML white space (space, tab, carriage return, line feed) at both ends removed.
std::string_view trimXmlSpace(std::string_view text);

// The default namespace in force for an element, given the one in force for its parent ("" for the
// root's parent); records and their elements count only where it is empty.
const char* defaultNamespaceOf(pugi::xml_node element, const char* inherited);

// The record rule: the text values of `element` in every `recordTag` child of the root, counted
// across records in document order; the one at `recordIndex`, or no value.
std::optional<std::string> recordValue(const XmlDocument& document, std::string_view recordTag,
                                       std::string_view element, std::size_t recordIndex);

// The record rule for several elements at one record index, in one walk over the records.
// Gives the same values as recordValue for each element.
std::vector<std::optional<std::string>> recordValues(const XmlDocument& document, std::string_view recordTag,
                                                     std::span<const std::string_view> elements,
                                                     std::size_t recordIndex);

} // namespace roadkiosk
