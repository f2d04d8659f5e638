// The W3C/OASIS XML conformance suite, as `./dev test` fetches it: every not-well-formed document
// must fail and every valid one parse, UTF-16 ones excepted, as data files are UTF-8. The catalogue
// is read with libxml2's tree, apart from the reader under test.
#include "content/XmlReading.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace roadkiosk {
namespace {

const std::filesystem::path suite = ROADKIOSK_XML_SUITE;

struct SuiteCase {
    std::string id;
    std::filesystem::path file;
    bool mustParse = false;
};

std::string attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool hasAttribute(xmlNode* node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// The valid documents written in UTF-16.
const std::set<std::string> utf16Documents = {"valid-sa-049", "valid-sa-050", "valid-sa-051"};

// TEST elements of TYPE not-wf or valid, with no entities, for XML 1.0, namespace-aware, of no
// particular edition, whose file is there; each URI resolved against the xml:base around it.
void select(xmlNode* node, const std::string& base, std::vector<SuiteCase>& cases)
{
    for (xmlNode* child = node; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = reinterpret_cast<const char*>(child->name);
        xmlChar* ownBase = xmlGetNsProp(child, reinterpret_cast<const xmlChar*>("base"), XML_XML_NAMESPACE);
        const std::string here = base + (ownBase ? reinterpret_cast<const char*>(ownBase) : "");
        xmlFree(ownBase);
        if (name == "TEST") {
            const std::string type = attribute(child, "TYPE");
            const std::string version = attribute(child, "VERSION");
            const std::filesystem::path file = suite / "xmlconf" / (here + attribute(child, "URI"));
            if ((type == "not-wf" || type == "valid") && attribute(child, "ENTITIES") == "none" &&
                (version.empty() || version == "1.0") && attribute(child, "NAMESPACE") != "no" &&
                !hasAttribute(child, "EDITION") && std::filesystem::is_regular_file(file)) {
                const std::string id = attribute(child, "ID");
                cases.push_back({id, file, type == "valid" && !utf16Documents.contains(id)});
            }
            continue;
        }
        select(child->children, here, cases);
    }
}

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(XmlConformance, EveryNotWellFormedDocumentFailsAndEveryValidOneParses)
{
    const std::filesystem::path catalogue = suite / "cleaned" / "xmlconf-flattened.xml";
    if (!std::filesystem::exists(catalogue))
        GTEST_SKIP() << "no conformance suite at " << suite << ": `./dev test` fetches it";
    xmlDocPtr document = xmlReadFile(catalogue.c_str(), nullptr, XML_PARSE_NONET);
    ASSERT_NE(document, nullptr);
    std::vector<SuiteCase> cases;
    select(xmlDocGetRootElement(document), "", cases);
    xmlFreeDoc(document);

    std::size_t notWellFormed = 0, valid = 0;
    for (const SuiteCase& c : cases) {
        const XmlParseResult result = parseXml(contentOf(c.file));
        EXPECT_EQ(result.parsed(), c.mustParse) << c.id << " (" << c.file.string() << "): " << result.description;
        if (c.mustParse || utf16Documents.contains(c.id))
            ++valid;
        else
            ++notWellFormed;
    }
    // The selection itself, against the suite's own counts for it.
    EXPECT_EQ(notWellFormed, 570u);
    EXPECT_EQ(valid, 221u);
}

} // namespace
} // namespace roadkiosk
