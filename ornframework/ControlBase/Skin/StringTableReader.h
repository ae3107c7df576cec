#pragma once

#include "ornframework/ControlBase/Skin/DocumentReader.h"

#include <map>
#include <string>
#include <utility>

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
    void EndDocument() override;
    void StartStringTable(const XmlAttributes& attributes);
    void StartString(const XmlAttributes& attributes);
    void StartLocale(const XmlAttributes& attributes);

    /// A table and an identifier in it.
    using EntryKey = std::pair<LStringTable*, String>;

    RCPtr<LStringTable> mTable;
    String mStringId;
    bool mCollecting = false;
    bool mMatched = false;
    /// What the document adds to each entry. The parser hands a text over in many pieces, so they are joined here
    /// and each entry is written once, at the end.
    std::map<EntryKey, std::wstring> mAddedTexts;
    std::wstring* mCollected = nullptr;
};

} // namespace Orn
