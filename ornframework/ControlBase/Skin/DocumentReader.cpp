#include "ornframework/ControlBase/Skin/DocumentReader.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <optional>

namespace Orn {
namespace {

struct Refusal {
    const char* why;
};

struct Parse {
    DocumentReader& reader;
    XML_Parser parser;
    bool handlerFailed = false;
    std::optional<XmlParseError> refusal{};
};

void Stop(Parse& parse, const char* why) noexcept {
    try {
        parse.refusal = {why, static_cast<uint32_t>(XML_GetCurrentLineNumber(parse.parser))};
    } catch (...) {
        // Without memory for the text the document is refused all the same, only without saying where.
    }
    parse.handlerFailed = true;
    XML_StopParser(parse.parser, XML_FALSE);
}

// No exception may unwind through the parser, which is written in C.
template <class Event> void Deliver(void* userData, Event event) noexcept {
    Parse& parse = *static_cast<Parse*>(userData);
    // A stopped parser still reports the end of an empty element.
    if (parse.handlerFailed)
        return;
    try {
        event(parse.reader);
    } catch (const Refusal& refusal) {
        Stop(parse, refusal.why);
    } catch (...) {
        parse.handlerFailed = true;
        XML_StopParser(parse.parser, XML_FALSE);
    }
}

void XMLCALL SkinXmlStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    Deliver(userData, [&](DocumentReader& reader) { reader.XMLStartElement(name, XmlAttributes(attributes)); });
}

void XMLCALL SkinXmlEndElement(void* userData, const XML_Char* name) {
    Deliver(userData, [&](DocumentReader& reader) { reader.XMLEndElement(name); });
}

void XMLCALL SkinXmlCharacterData(void* userData, const XML_Char* text, int length) {
    Deliver(userData, [&](DocumentReader& reader) { reader.XMLCharacterData({text, static_cast<size_t>(length)}); });
}

// The parser is built without the accounting that bounds what entities expand to, so no document may declare one.
// Entities are declared only inside a document type declaration, and nothing of that declaration is needed: the
// predefined entities and character references work without it.
void XMLCALL SkinXmlStartDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Stop(*static_cast<Parse*>(userData), "document type declarations are refused");
}

} // namespace

Result DocumentReader::Read(std::string_view document, XmlParseError& error) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
    if (!parser || document.size() > INT_MAX)
        return kFailure;

    Parse parse{*this, parser.get()};
    XML_SetUserData(parser.get(), &parse);
    XML_SetElementHandler(parser.get(), &SkinXmlStartElement, &SkinXmlEndElement);
    XML_SetCharacterDataHandler(parser.get(), &SkinXmlCharacterData);
    XML_SetStartDoctypeDeclHandler(parser.get(), &SkinXmlStartDoctype);
    const XML_Status status = XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
    EndDocument();
    if (parse.refusal)
        error = *parse.refusal;
    if (parse.handlerFailed)
        return kFailure;
    if (status == XML_STATUS_OK)
        return kOk;

    error = {XML_ErrorString(XML_GetErrorCode(parser.get())),
             static_cast<uint32_t>(XML_GetCurrentLineNumber(parser.get()))};
    return kFailure;
}

void DocumentReader::Refuse(const char* why) {
    throw Refusal{why};
}

void DocumentReader::XMLStartElement(std::string_view name, const XmlAttributes& attributes) {
    if (!mInsideRoot)
        mInsideRoot = true;
    else if (name == "Application")
        mModel.applicationName = attributes.Find("Name");
    else
        StartElement(name, attributes);
}

} // namespace Orn
