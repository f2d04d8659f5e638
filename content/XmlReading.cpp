#include "content/XmlReading.h"

// libxml2's SAX2 parser, not expat, by measurement on the 310 KB bridge file: a bare parse takes
// about 15.5 M instructions with libxml2 and 22.5 M with expat (namespaces on, no handlers), and
// 2 to 3 times as long with expat (bench_record_rule). As used here it refuses every not-well-formed
// document of the conformance suite. Streaming, with no tree, the record rule adds about 5 % to the bare
// parse; libxml2 building its tree takes 2.3 times the instructions. libxml2 also stops an entity
// expansion that grows out of proportion by itself (without XML_PARSE_HUGE, which would lift that).
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

namespace roadkiosk {

namespace {

std::string_view view(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The name of the element whose start tag begins at `at`, as written, cut short.
std::string tagNameAt(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && end - at <= 64 && !isXmlSpace(text[end]) && text[end] != '/' && text[end] != '>')
        ++end;
    return std::string(text.substr(at + 1, end - at - 1));
}

// How many '=' a literal of the document type holds, written or as a character reference: an
// entity's markup can have no more attributes than that.
std::size_t equalsSigns(std::string_view literal)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] == '=') {
            ++count;
            continue;
        }
        if (literal[i] != '&' || i + 2 >= literal.size() || literal[i + 1] != '#')
            continue;
        const bool hex = literal[i + 2] == 'x';
        unsigned long value = 0;
        std::size_t j = i + (hex ? 3 : 2);
        for (; j < literal.size() && value < 0x110000; ++j) {
            const char c = literal[j];
            const int digit = c >= '0' && c <= '9'             ? c - '0'
                              : hex && c >= 'a' && c <= 'f'    ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F'    ? c - 'A' + 10
                                                               : -1;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (j < literal.size() && literal[j] == ';' && value == '=')
            ++count;
    }
    return count;
}

// libxml2's own bound on one token, without XML_PARSE_HUGE.
bool isPieceTooLong(const xmlError& error)
{
    const std::string_view message = error.message ? error.message : "";
    return message.find("Huge input lookup") != std::string_view::npos ||
           message.find("too big") != std::string_view::npos || message.find("huge") != std::string_view::npos ||
           message.find("too long") != std::string_view::npos;
}

// A libxml2 message in the words of a maintainer who saves the file from an editor or a
// spreadsheet: what is wrong and how to mend it, never the parser's function or option names.
std::string inMaintainersWords(const xmlError& error)
{
    const std::string_view message = trimXmlSpace(error.message ? error.message : "");
    const auto says = [&](std::string_view part) { return message.find(part) != std::string_view::npos; };
    if (isPieceTooLong(error))
        return "a single comment, name or attribute value longer than " + std::to_string(pieceLimit / 1'000'000) +
               " MB, the most the reader takes in one piece";
    switch (error.code) {
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
        if (says("EntityRef") || error.code == XML_ERR_ENTITYREF_SEMICOL_MISSING)
            return "a bare & that starts no reference: write it as &amp;";
        if (says("StartTag") || says("startTag"))
            return "a < that starts no element: write a bare < as &lt;";
        break;
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
        return "an attribute without its value in quotes: write it as name=\"value\"";
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
        return "a malformed character reference: write a character as &#176; or &#xB0;, and a bare & as &amp;";
    case XML_ERR_UNDECLARED_ENTITY:
        return "a reference to an entity the file does not declare (only &amp; &lt; &gt; &quot; &apos; and "
               "character references such as &#176; need none): write a bare & as &amp;";
    case XML_ERR_ENTITY_LOOP:
        return "an entity that refers to itself, or expands far beyond the " + megabytes(expandedTextLimit) +
               " of text the reader takes";
    case XML_ERR_INVALID_CHAR:
        if (says("Input is not proper UTF-8"))
            return "bytes that are not UTF-8 (saved as Latin-1 or Windows-1252?): save the file as UTF-8";
        if (says("CharRef")) {
            const std::size_t value = message.rfind(' ');
            const std::string number(value == std::string_view::npos ? "" : message.substr(value + 1));
            return "the reference &#" + number + "; stands for a character no XML file may hold: remove it";
        }
        return "a control character no XML file may hold (typed or pasted in by mistake?): remove it";
    case XML_ERR_INTERNAL_ERROR:
        if (says("depth"))
            return "elements nested deeper than " + std::to_string(nestingLimit) + " levels, the most the reader takes";
        break;
    default:
        break;
    }
    // The others say it plainly once the parser's own function name before a colon is gone.
    std::string plain(message);
    const std::size_t colon = plain.find(": ");
    if (colon != std::string::npos && plain.find(' ') > colon)
        plain.erase(0, colon + 2);
    for (const std::string_view option : {" use XML_PARSE_HUGE option", ", use XML_PARSE_HUGE option"})
        if (const std::size_t at = plain.find(option); at != std::string::npos)
            plain.erase(at, option.size());
    if (plain.empty() || plain.find("XML_") != std::string::npos || plain.find("xml") != std::string::npos ||
        plain.find("internal error") != std::string::npos)
        return "not well-formed";
    return plain;
}

class Reader final : public XmlReading {
public:
    // A byte-order mark is not handed on, so that lines and columns count as without it.
    Reader(std::string_view text, XmlEvents& events)
        : text_(text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text), events_(events)
    {}

    XmlParseResult run();

    XmlPosition elementPosition() const override
    {
        // Just after the start tag; no attribute value holds a '<', so the tag starts at the last.
        const std::size_t end = offset();
        const std::size_t start = end == 0 ? std::string_view::npos : text_.rfind('<', end - 1);
        return positionAt(start == std::string_view::npos ? end : start);
    }

private:
    static Reader& of(void* context)
    {
        return *static_cast<Reader*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }

    // Where the parser stands in the text itself, also while it reads an entity's replacement.
    std::size_t offset() const
    {
        if (!context_ || context_->inputNr < 1 || !context_->inputTab[0])
            return 0;
        const xmlParserInput* input = context_->inputTab[0];
        const std::size_t at = static_cast<std::size_t>(input->consumed) +
                               static_cast<std::size_t>(input->cur - input->base);
        return at > text_.size() ? text_.size() : at;
    }

    // Positions are asked in increasing order, so each counts on from the last.
    XmlPosition positionAt(std::size_t target) const
    {
        if (target < counted_) {
            counted_ = 0;
            position_ = {1, 1};
        }
        for (; counted_ < target; ++counted_) {
            const char c = text_[counted_];
            if (c == '\n' || (c == '\r' && (counted_ + 1 >= text_.size() || text_[counted_ + 1] != '\n'))) {
                ++position_.line;
                position_.column = 1;
            } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++position_.column;
            }
        }
        return position_;
    }

    void fail(XmlParseStatus status, std::string description, XmlLimit limit = XmlLimit::None)
    {
        if (result_.parsed()) {
            result_.status = status;
            result_.at = positionAt(offset());
            result_.description = std::move(description);
            result_.limit = limit;
        }
        xmlStopParser(context_);
    }

    // A failure found in the bytes, before the parser is started.
    XmlParseResult refused(XmlParseStatus status, std::size_t at, std::string description,
                           XmlLimit limit = XmlLimit::None) const
    {
        return {status, positionAt(at), std::move(description), limit};
    }
    std::optional<XmlParseResult> scanBytes() const;
    std::size_t skipPast(std::size_t from, std::string_view end) const
    {
        const std::size_t found = text_.find(end, from);
        return found == std::string_view::npos ? text_.size() : found + end.size();
    }

    void flush()
    {
        if (text_buffer_.empty())
            return;
        const std::string_view text = trimXmlSpace(text_buffer_);
        if (!text.empty()) {
            events_.textNode(text);
            if (!events_.wantsMore())
                quieten();
        }
        text_buffer_.clear();
    }

    // The rest of the text is parsed for whether it is well-formed, with only its size counted.
    void quieten()
    {
        xmlSAXHandler& handler = *context_->sax;
        handler.startElementNs = quietStart;
        handler.endElementNs = quietEnd;
        handler.comment = nullptr;
        handler.processingInstruction = nullptr;
        handler.characters = counted;
        handler.ignorableWhitespace = counted;
        handler.cdataBlock = counted;
        collecting_ = false;
    }

    // Only the depth is kept, for the nesting limit.
    static void quietStart(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                           int, const xmlChar**)
    {
        Reader& reader = of(context);
        if (reader.withinNesting())
            reader.open_.push_back(false);
    }
    static void quietEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Reader& reader = of(context);
        if (!reader.open_.empty())
            reader.open_.pop_back();
    }

    bool withinNesting()
    {
        if (open_.size() < nestingLimit)
            return true;
        fail(XmlParseStatus::TooLarge,
             "elements are nested deeper than " + std::to_string(nestingLimit) + " levels, the most the reader takes",
             XmlLimit::Nesting);
        return false;
    }

    static void counted(void* context, const xmlChar*, int length)
    {
        of(context).withinLimit(static_cast<std::size_t>(length));
    }

    bool withinLimit(std::size_t length)
    {
        expanded_ += length;
        if (expanded_ <= expandedTextLimit)
            return true;
        fail(XmlParseStatus::TooLarge,
             "its text with the entities expanded is larger than " + megabytes(expandedTextLimit) +
                 ", the most the reader takes",
             XmlLimit::ExpandedText);
        return false;
    }

    static void startElement(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int,
                             const xmlChar**, int, int, const xmlChar**)
    {
        Reader& reader = of(context);
        if (!reader.result_.parsed())
            return;
        reader.flush();
        if (!reader.withinNesting())
            return;
        const XmlElementName name{view(local), view(prefix), view(uri)};
        const bool wanted = reader.events_.startElement(name, reader.open_.size() + 1, reader);
        reader.open_.push_back(wanted);
        reader.collecting_ = wanted;
    }

    static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Reader& reader = of(context);
        if (!reader.result_.parsed() || reader.open_.empty())
            return;
        reader.flush();
        reader.events_.endElement(reader.open_.size());
        reader.open_.pop_back();
        reader.collecting_ = !reader.open_.empty() && reader.open_.back();
    }

    static void characters(void* context, const xmlChar* text, int length)
    {
        Reader& reader = of(context);
        if (!reader.withinLimit(static_cast<std::size_t>(length)) || !reader.collecting_)
            return;
        reader.text_buffer_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    }

    // A CDATA section is a text node of its own.
    static void cdata(void* context, const xmlChar* text, int length)
    {
        Reader& reader = of(context);
        if (!reader.withinLimit(static_cast<std::size_t>(length)) || !reader.collecting_)
            return;
        reader.flush();
        reader.text_buffer_.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        reader.flush();
    }

    // The document that holds the declared entities is made only for a text that declares some.
    static void internalSubset(void* context, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId)
    {
        of(context).declaresOutside_ = of(context).declaresOutside_ || publicId || systemId;
        if (!static_cast<xmlParserCtxtPtr>(context)->myDoc)
            xmlSAX2StartDocument(context);
        xmlSAX2InternalSubset(context, name, publicId, systemId);
    }

    static void comment(void* context, const xmlChar*) { of(context).flush(); }
    static void instruction(void* context, const xmlChar*, const xmlChar*) { of(context).flush(); }

    // Only entities whose text stands in the document are kept: a reference to any other is then
    // to an entity declared nowhere read, and fails.
    static void entityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                                  const xmlChar* systemId, xmlChar* content)
    {
        if (type == XML_INTERNAL_GENERAL_ENTITY || type == XML_INTERNAL_PARAMETER_ENTITY)
            xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
        else
            of(context).declaresOutside_ = true;
    }

    static void error(void* context, xmlError* error)
    {
        if (!error || error->level < XML_ERR_ERROR)
            return; // warnings do not make a text fail
        Reader& reader = of(context);
        std::string description =
            (error->code == XML_ERR_UNDECLARED_ENTITY || error->code == XML_WAR_UNDECLARED_ENTITY) && reader.declaresOutside_
                ? "a reference to an entity whose text lies in another file (its declaration names a SYSTEM or PUBLIC "
                  "file), which the kiosk never reads: write the text itself in place of the reference"
                : inMaintainersWords(*error);
        if (!description.empty())
            description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
        if (isPieceTooLong(*error))
            reader.fail(XmlParseStatus::TooLarge, std::move(description), XmlLimit::Piece);
        else
            reader.fail(XmlParseStatus::NotWellFormed, std::move(description));
    }

    std::string_view text_;
    XmlEvents& events_;
    xmlParserCtxtPtr context_ = nullptr;
    XmlParseResult result_;
    std::vector<bool> open_; // per open element: are its text nodes wanted
    bool collecting_ = false;
    std::string text_buffer_;
    std::size_t expanded_ = 0;
    mutable std::size_t counted_ = 0;
    mutable XmlPosition position_{1, 1};
    bool declaresOutside_ = false; // an entity or the document type names another file
};

// Done before the parser sees a byte: libxml2 checks an element's attributes against each other
// in quadratic time before it reports the element, so only a count made here keeps an element of
// 300 000 attributes from taking half a minute. The count is of '=' outside quoted values, which in
// a well-formed start tag is its number of attributes; an entity's markup is bounded by the '='
// its literal holds.
std::optional<XmlParseResult> Reader::scanBytes() const
{
    const std::string_view t = text_;
    if (t.starts_with("\xFF\xFE") || t.starts_with("\xFE\xFF") ||
        (t.size() >= 4 && ((t[0] == '<' && t[1] == '\0' && t[3] == '\0') || (t[0] == '\0' && t[1] == '<' && t[2] == '\0'))))
        return refused(XmlParseStatus::NotWellFormed, 0,
                       "the file is saved as UTF-16 (Notepad's \"Unicode\"): save it as UTF-8");
    // EBCDIC's "<?xm", which libxml2 would decode as such; no UTF-8 text begins so.
    if (t.starts_with("\x4C\x6F\xA7\x94"))
        return refused(XmlParseStatus::NotWellFormed, 2,
                       "bytes that are not UTF-8 (saved as EBCDIC?): save the file as UTF-8");
    // libxml2 would take a NUL for the end of the text and never see what follows it.
    if (const std::size_t nul = t.find('\0'); nul != std::string_view::npos)
        return refused(XmlParseStatus::NotWellFormed, nul,
                       "a NUL byte, a character no XML file may hold (is the file damaged, or saved in another "
                       "encoding?)");
    const auto tooMany = [&](std::size_t at, const std::string& what) {
        return refused(XmlParseStatus::TooLarge, at,
                       what + " has more than " + std::to_string(attributeLimit) +
                           " attributes, the most the reader takes on one element",
                       XmlLimit::Attributes);
    };
    std::size_t at = 0;
    while ((at = t.find('<', at)) != std::string_view::npos) {
        const std::string_view from = t.substr(at);
        if (from.starts_with("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (from.starts_with("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (from.starts_with("<?")) {
            at = skipPast(at + 2, "?>");
        } else if (from.starts_with("<!DOCTYPE")) {
            // To its end, past the internal subset; each literal is bounded on its own.
            bool subset = false;
            std::size_t i = at + 9;
            for (; i < t.size(); ++i) {
                const char c = t[i];
                if (c == '"' || c == '\'') {
                    const std::size_t end = std::min(t.find(c, i + 1), t.size());
                    if (equalsSigns(t.substr(i + 1, end - i - 1)) > attributeLimit)
                        return tooMany(i, "an entity's markup");
                    i = end;
                } else if (t.substr(i).starts_with("<!--")) {
                    i = skipPast(i + 4, "-->") - 1;
                } else if (t.substr(i).starts_with("<?")) {
                    i = skipPast(i + 2, "?>") - 1;
                } else if (c == '[') {
                    subset = true;
                } else if (c == ']') {
                    subset = false;
                } else if (c == '>' && !subset) {
                    break;
                }
            }
            at = i;
        } else if (from.starts_with("</") || from.starts_with("<!")) {
            at += 2;
        } else {
            std::size_t attributes = 0;
            char quote = 0;
            std::size_t i = at + 1;
            for (; i < t.size(); ++i) {
                const char c = t[i];
                if (c == '<')
                    break; // not well-formed, which the parser finds there, before any later element
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    ++attributes;
                } else if (c == '>') {
                    break;
                }
            }
            if (attributes > attributeLimit)
                return tooMany(at, "element <" + tagNameAt(t, at) + ">");
            at = i;
        }
    }
    return std::nullopt;
}

XmlParseResult Reader::run()
{
    static_assert(xmlByteLimit < static_cast<std::size_t>(INT_MAX));
    if (text_.size() > xmlByteLimit)
        return {XmlParseStatus::TooLarge, {}, "it is larger than " + megabytes(xmlByteLimit) + ", the most the reader takes",
                XmlLimit::Bytes};
    if (std::optional<XmlParseResult> refusal = scanBytes())
        return std::move(*refusal);
    xmlInitParser();
    context_ = xmlNewParserCtxt();
    if (!context_)
        return {XmlParseStatus::NotWellFormed, {}, "no memory to parse it"};
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    // The document and its internal subset only hold the declared entities; no tree is built.
    handler.internalSubset = internalSubset;
    handler.entityDecl = entityDeclaration;
    handler.getEntity = xmlSAX2GetEntity;
    handler.getParameterEntity = xmlSAX2GetParameterEntity;
    handler.notationDecl = xmlSAX2NotationDecl; // which refuses a notation with no identifier
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.characters = characters;
    handler.ignorableWhitespace = characters;
    handler.cdataBlock = cdata;
    handler.comment = comment;
    handler.processingInstruction = instruction;
    handler.serror = error;
    *context_->sax = handler;
    context_->_private = this;

    // NOENT expands entities in place; with no external subset handler and only internal entities
    // kept, nothing outside the text is ever read.
    constexpr int options = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;
    // No encoding is named: libxml2 would then convert UTF-8 to UTF-8 into a buffer of its own.
    // What it could detect instead from the first bytes (UTF-16, UCS-4, EBCDIC) is refused above,
    // and the declaration is ignored, so the text is read as UTF-8.
    xmlDocPtr shell = xmlCtxtReadMemory(context_, text_.data(), static_cast<int>(text_.size()), nullptr, nullptr,
                                        options);
    if (result_.parsed() && (!context_->wellFormed || !context_->nsWellFormed)) {
        result_.status = XmlParseStatus::NotWellFormed;
        result_.at = positionAt(offset());
        result_.description = "not well-formed";
    }
    if (shell)
        xmlFreeDoc(shell);
    if (context_->myDoc)
        xmlFreeDoc(context_->myDoc);
    context_->myDoc = nullptr;
    xmlFreeParserCtxt(context_);
    context_ = nullptr;
    return std::move(result_);
}

} // namespace

XmlParseResult parseXml(std::string_view text, XmlEvents& events)
{
    Reader reader(text, events);
    return reader.run();
}

XmlParseResult parseXml(std::string_view text)
{
    struct NoEvents final : XmlEvents {
        bool startElement(const XmlElementName&, std::size_t, const XmlReading&) override { return false; }
        void endElement(std::size_t) override {}
        void textNode(std::string_view) override {}
    } none;
    return parseXml(text, none);
}

std::string_view trimXmlSpace(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace roadkiosk
