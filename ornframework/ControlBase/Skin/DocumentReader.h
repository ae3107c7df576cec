#pragma once

#include "ornframework/ControlBase/Skin/SkinModel.h"
#include "ornframework/ControlBase/Skin/XmlAttributes.h"
#include "ornframework/ControlBase/Skin/XmlParseError.h"

#include <string_view>

namespace Orn {

/// Streams one XML document into the skin model, element by element. This class knows the parser and what both
/// kinds of document share; a subclass knows the elements of one kind. Names and texts are UTF-8.
class DocumentReader {
public:
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    /// Once per reader. The document names its own encoding. On kFailure the model keeps what came before the fault;
    /// `error` is written when the document is not well-formed, but not when a handler raised an exception.
    Result Read(std::string_view document, XmlParseError& error);

    // The parser's events

    void XMLStartElement(std::string_view name, const XmlAttributes& attributes);
    virtual void XMLEndElement(std::string_view name) = 0;
    /// One text may come in any number of pieces.
    virtual void XMLCharacterData(std::string_view piece) = 0;

protected:
    explicit DocumentReader(SkinModel& model) : mModel(model) {}
    ~DocumentReader() = default;

    /// After the last event, whether or not the document was read to its end.
    virtual void EndDocument() {}

    /// Every start tag but the root's and Application.
    virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;

    /// From an event: ends the reading as for a document that is not well-formed, so that `Read` fails with this
    /// text and the line of the element that is being read.
    [[noreturn]] static void Refuse(const char* why);

    SkinModel& mModel;

private:
    bool mInsideRoot = false;
};

} // namespace Orn
