#pragma once

#include "ornframework/ControlBase/Skin/DocumentReader.h"

namespace Orn {

/// Reads the texts of the model's locale from a string-table document.
class StringTableReader final : public DocumentReader {
public:
    explicit StringTableReader(SkinModel& model) : DocumentReader(model) {}

    /// Whether the document has any text in that locale.
    bool HasMatched() const { return mMatched; }

    void XMLEndElement(std::string_view name) override;
    void XMLCharacterData(std::string_view piece) override;

private:
    void StartElement(std::string_view name, const XmlAttributes& attributes) override;
    void StartStringTable(const XmlAttributes& attributes);
    void StartString(const XmlAttributes& attributes);
    void StartLocale(const XmlAttributes& attributes);
    void AppendToString(const String& text);

    RCPtr<LStringTable> mTable;
    String mStringId;
    bool mCollecting = false;
    bool mMatched = false;
};

} // namespace Orn
