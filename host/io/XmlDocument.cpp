/*
 * Builds an element tree from one in-memory text by handing it whole to expat, whose callbacks
 * share a State through the user-data pointer. A start tag pushes an element onto a stack, text
 * goes to the innermost open one, and an end tag pops it into its parent or, for the outermost,
 * into the root. Callbacks never throw through expat's C frames: they record a reason and stop the
 * parser, and Parse raises the error once expat has returned.
 */
#include "host/io/XmlDocument.h"

#include <expat.h>

#include <memory>

namespace Host::Xml {

namespace XmlDocumentParse {

struct ParserCloser {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

struct State {
    XML_Parser parser = nullptr;
    std::vector<XmlElement> open;  // the elements being read, the innermost last
    std::optional<XmlElement> root;
    std::string refusal;
};

void Refuse(State& s, std::string why) {
    // Expat may still deliver a pending callback after a stop, so the first reason is kept.
    if (s.refusal.empty()) s.refusal = std::move(why);
    XML_StopParser(s.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
    auto& s = *static_cast<State*>(data);
    // Tested before the push: 64 open elements are accepted and the 65th start tag is refused.
    if (s.open.size() >= kMaxDepth) return Refuse(s, "is nested deeper than 64 elements");
    s.open.push_back(XmlElement{name, {}, {}});
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& s = *static_cast<State*>(data);
    XmlElement done = std::move(s.open.back());
    s.open.pop_back();
    if (s.open.empty()) {
        s.root = std::move(done);
        return;
    }
    XmlElement& parent = s.open.back();
    // Joining at the child's end tag, before later parent text arrives, keeps document order:
    // <a>x<b>y</b>z</a> gives a the text "xyz". It must precede the move below, which empties
    // done.
    parent.InnerText += done.InnerText;
    parent.Children.push_back(std::move(done));
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<State*>(data);
    // Expat may split one run of text over several calls, and the piece is not null-terminated,
    // hence append with a length.
    if (!s.open.empty()) s.open.back().InnerText.append(text, static_cast<std::size_t>(length));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Refuse(*static_cast<State*>(data), "declares a document type");
}

void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                      const XML_Char*, const XML_Char*) {
    Refuse(*static_cast<State*>(data), "declares an entity");
}

}  // namespace XmlDocumentParse

XmlDocument XmlDocument::Parse(std::string_view text, std::string_view what) {
    using namespace XmlDocumentParse;
    // This limit also keeps the size within int for the cast in the XML_Parse call.
    if (text.size() > kMaxBytes) throw XmlError(std::string(what) + " is larger than 1 MiB");
    std::unique_ptr<XML_ParserStruct, ParserCloser> parser(XML_ParserCreate("UTF-8"));
    if (!parser) throw XmlError(std::string(what) + ": no memory for the XML parser");
    State s;
    s.parser = parser.get();
    XML_SetUserData(parser.get(), &s);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    XML_SetEntityDeclHandler(parser.get(), OnEntity);
    // No external entity or DTD is ever fetched.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    const auto status = XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
    // Tested before the status, because a stopped parser reports an error too and its generic
    // "aborted" text would hide the real reason.
    if (!s.refusal.empty()) throw XmlError(std::string(what) + " " + s.refusal);
    if (status != XML_STATUS_OK || !s.root) {
        throw XmlError(std::string(what) + " is not well-formed XML (" + XML_ErrorString(XML_GetErrorCode(parser.get())) +
                       ", line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
    }
    return XmlDocument{std::move(*s.root)};
}

std::optional<XmlDocument> XmlDocument::TryParse(std::string_view text, std::string_view what) {
    try {
        return Parse(text, what);
    } catch (const XmlError&) {
        return std::nullopt;
    }
}

}  // namespace Host::Xml
