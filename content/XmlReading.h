#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace roadkiosk {

// Where in a text, both from 1; columns count characters. A carriage return, a line feed and the
// pair of them each end a line.
struct XmlPosition {
    std::size_t line = 0;
    std::size_t column = 0;

    friend bool operator==(const XmlPosition&, const XmlPosition&) = default;
};

enum class XmlParseStatus {
    Parsed,
    NotWellFormed, // includes text that is not UTF-8, and references to entities declared nowhere read
    TooLarge,      // the text passes one of the reader's limits
};

// The reader's fixed limits, the same for the kiosk and the check. Each lies far above what a
// content file needs (3 levels, a few attributes, under 1 MB) and keeps the work of any text
// within them to a fraction of a second.
enum class XmlLimit {
    None,
    Bytes,        // the text itself
    Attributes,   // on one element
    Nesting,      // elements inside elements
    ExpandedText, // the text with its entities expanded
    Piece,        // one comment, name or attribute value: libxml2's own bound
};
inline constexpr std::size_t xmlByteLimit = 64u * 1024u * 1024u;
inline constexpr std::size_t attributeLimit = 256;
inline constexpr std::size_t nestingLimit = 64;
inline constexpr std::size_t expandedTextLimit = 64u * 1024u * 1024u;
inline constexpr std::size_t pieceLimit = 10'000'000;

// Why and where a text failed, or that it parsed.
struct XmlParseResult {
    XmlParseStatus status = XmlParseStatus::Parsed;
    XmlPosition at;          // of the failure; none when parsed
    std::string description; // for a maintainer, in lower case: what is wrong and how to mend it
    XmlLimit limit = XmlLimit::None; // the one passed, when TooLarge

    bool parsed() const { return status == XmlParseStatus::Parsed; }
};

struct XmlElementName {
    std::string_view local;
    std::string_view prefix;    // empty: none
    std::string_view nameSpace; // empty: in no namespace

    // The name as it stands in the file.
    std::string written() const { return prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local); }
};

class XmlReading;

// What a streaming reader sees. Text arrives as text nodes: references resolved, trimmed at both
// ends, blank ones dropped; a comment, a processing instruction, a CDATA section or an element
// ends a text node, a reference does not.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // `depth` is 1 for the root. Gives whether the text nodes directly inside it are wanted.
    virtual bool startElement(const XmlElementName& name, std::size_t depth, const XmlReading& reading) = 0;
    virtual void endElement(std::size_t depth) = 0;
    // A text node directly inside the innermost open element, which asked for its text.
    virtual void textNode(std::string_view text) = 0;
    // False once no later event can change what the handler gathers: the rest is only checked.
    virtual bool wantsMore() const { return true; }
};

// The reader of one text, as its events see it.
class XmlReading {
public:
    virtual ~XmlReading() = default;
    // Of the start tag being reported.
    virtual XmlPosition elementPosition() const = 0;
};

// One streaming pass over UTF-8 text (whatever its declaration says; a byte-order mark is no part
// of it), namespaces checked, within the limits above; internal entities expanded, external
// entities and DTDs never read. A NUL byte anywhere fails, as does text saved as UTF-16. Events
// stop at the first failure: a handler keeps what it gathered for use only when this says Parsed.
XmlParseResult parseXml(std::string_view text, XmlEvents& events);
// The same, for whether and where the text fails alone.
XmlParseResult parseXml(std::string_view text);

// A text with the XML white space (space, tab, carriage return, line feed) at both ends removed.
std::string_view trimXmlSpace(std::string_view text);

} // namespace roadkiosk
