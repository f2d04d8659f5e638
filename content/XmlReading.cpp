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
#include <vector>

namespace roadkiosk {

namespace {

std::string_view view(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

class Reader final : public XmlReading {
public:
    Reader(std::string_view text, XmlEvents& events) : text_(text), events_(events) {}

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

    void fail(XmlParseStatus status, std::string description)
    {
        if (result_.parsed()) {
            result_.status = status;
            result_.at = positionAt(offset());
            result_.description = std::move(description);
        }
        xmlStopParser(context_);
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
        handler.startElementNs = nullptr;
        handler.endElementNs = nullptr;
        handler.comment = nullptr;
        handler.processingInstruction = nullptr;
        handler.characters = counted;
        handler.ignorableWhitespace = counted;
        handler.cdataBlock = counted;
        collecting_ = false;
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
        fail(XmlParseStatus::TooLarge, "its text with the entities expanded is larger than 64 MB");
        return false;
    }

    static void startElement(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int,
                             const xmlChar**, int, int, const xmlChar**)
    {
        Reader& reader = of(context);
        if (!reader.result_.parsed())
            return;
        reader.flush();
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
    }

    static void error(void* context, xmlError* error)
    {
        if (!error || error->level < XML_ERR_ERROR)
            return; // warnings do not make a text fail
        Reader& reader = of(context);
        std::string description;
        if (error->code == XML_ERR_INVALID_CHAR && std::string_view(error->message ? error->message : "")
                                                           .starts_with("Input is not proper UTF-8"))
            description = "not valid UTF-8 (saved in another encoding?)";
        else
            description = trimXmlSpace(error->message ? error->message : "not well-formed");
        if (!description.empty())
            description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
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
};

XmlParseResult Reader::run()
{
    if (text_.size() > static_cast<std::size_t>(INT_MAX))
        return {XmlParseStatus::TooLarge, {}, "larger than the reader takes"};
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
    xmlDocPtr shell = xmlCtxtReadMemory(context_, text_.data(), static_cast<int>(text_.size()), nullptr, "UTF-8",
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
