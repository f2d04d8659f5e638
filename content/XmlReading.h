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
    TooLarge,      // the text with its entities expanded passes the bound
};

// Why and where a text failed, or that it parsed.
struct XmlParseResult {
    XmlParseStatus status = XmlParseStatus::Parsed;
    XmlPosition at;          // of the failure; none when parsed
    std::string description; // for a person, in lower case, e.g. "opening and ending tag mismatch: ..."

    bool parsed() const { return status == XmlParseStatus::Parsed; }
};

// Text expanded from entities beyond this fails the parse, as a file longer than the read limit
// fails its read.
inline constexpr std::size_t expandedTextLimit = 64u * 1024u * 1024u;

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

// One streaming pass over UTF-8 text (whatever its declaration says), namespaces checked; internal
// entities expanded under an amplification limit; external entities and DTDs never read. Events
// stop at the first failure: a handler keeps what it gathered for use only when this says Parsed.
XmlParseResult parseXml(std::string_view text, XmlEvents& events);
// The same, for whether and where the text fails alone.
XmlParseResult parseXml(std::string_view text);

// A text with the XML white space (space, tab, carriage return, line feed) at both ends removed.
std::string_view trimXmlSpace(std::string_view text);

} // namespace roadkiosk
