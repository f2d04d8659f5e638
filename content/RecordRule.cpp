#include "content/RecordRule.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace roadkiosk {

namespace {

constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_trim_pcdata;


// True for an element named exactly `name` that lies in no namespace.
bool isPlainElement(pugi::xml_node node, std::string_view name, const char* inheritedNamespace)
{
    if (node.type() != pugi::node_element || name != node.name())
        return false;
    return *defaultNamespaceOf(node, inheritedNamespace) == '\0';
}

// The text runs directly inside an element, trimmed, blank ones left out; calls `take` for each
// until it returns false.
template <typename Take>
bool forEachTextRun(pugi::xml_node element, Take&& take)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
            continue;
        // CDATA keeps its white space in the parser; treat it like any other text node.
        const std::string_view text = trimXmlSpace(child.value());
        if (text.empty())
            continue;
        if (!take(text))
            return false;
    }
    return true;
}

} // namespace

std::string_view trimXmlSpace(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

const char* defaultNamespaceOf(pugi::xml_node element, const char* inherited)
{
    const pugi::xml_attribute declaration = element.attribute("xmlns");
    return declaration ? declaration.value() : inherited;
}

XmlDocument::XmlDocument(std::unique_ptr<pugi::xml_document> document)
    : document_(std::move(document))
{
    root_ = document_->document_element();
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view text)
{
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result)
        return std::nullopt; // the parser may leave a partial tree: it is never looked at
    int roots = 0;
    for (pugi::xml_node child = document->first_child(); child; child = child.next_sibling())
        roots += child.type() == pugi::node_element ? 1 : 0;
    if (roots != 1)
        return std::nullopt;
    return XmlDocument(std::move(document));
}

std::optional<std::string> recordValue(const XmlDocument& document, std::string_view recordTag,
                                       std::string_view element, std::size_t recordIndex)
{
    const std::string_view elements[] = {element};
    return std::move(recordValues(document, recordTag, elements, recordIndex).front());
}

std::vector<std::optional<std::string>> recordValues(const XmlDocument& document, std::string_view recordTag,
                                                     std::span<const std::string_view> elements,
                                                     std::size_t recordIndex)
{
    std::vector<std::optional<std::string>> values(elements.size());
    std::vector<std::size_t> seen(elements.size(), 0);
    std::size_t missing = elements.size();
    // One look-up per child element, whatever the number of bindings.
    std::unordered_map<std::string_view, std::vector<std::size_t>> wanted;
    for (std::size_t i = 0; i < elements.size(); ++i)
        wanted[elements[i]].push_back(i);

    const pugi::xml_node root = document.root();
    const char* rootNamespace = defaultNamespaceOf(root, "");
    for (pugi::xml_node record = root.first_child(); record && missing > 0; record = record.next_sibling()) {
        if (!isPlainElement(record, recordTag, rootNamespace))
            continue;
        const char* recordNamespace = defaultNamespaceOf(record, rootNamespace);
        for (pugi::xml_node child = record.first_child(); child && missing > 0; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const auto found = wanted.find(child.name());
            if (found == wanted.end() || *defaultNamespaceOf(child, recordNamespace) != '\0')
                continue;
            for (std::size_t i : found->second) {
                if (values[i])
                    continue;
                forEachTextRun(child, [&](std::string_view text) {
                    if (seen[i]++ == recordIndex) {
                        values[i] = std::string(text);
                        --missing;
                        return false;
                    }
                    return true;
                });
            }
        }
    }
    return values;
}

} // namespace roadkiosk
