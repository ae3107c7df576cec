#include "ornframework/ControlBase/Skin/StringTableReader.h"

namespace Orn {

void StringTableReader::StartElement(std::string_view name, const XmlAttributes& attributes) {
    if (name == "StringTable")
        StartStringTable(attributes);
    else if (name == "String")
        StartString(attributes);
    else if (name == "Locale")
        StartLocale(attributes);
}

void StringTableReader::XMLEndElement(std::string_view) {
    mCollecting = false;
}

void StringTableReader::XMLCharacterData(std::string_view piece) {
    if (mCollecting && mCollected)
        *mCollected += String(piece).GetView();
}

void StringTableReader::StartStringTable(const XmlAttributes& attributes) {
    mTable = mModel.stringTables.emplace(attributes.Find("ID"), LStringTable::Create()).first->second;
}

void StringTableReader::StartString(const XmlAttributes& attributes) {
    mStringId = attributes.GetText("ID").value_or(mStringId);
}

void StringTableReader::StartLocale(const XmlAttributes& attributes) {
    if (attributes.GetInteger("LCID") != static_cast<int32_t>(mModel.locale))
        return;
    mMatched = true;
    mCollecting = true;
    // An empty text is an entry too, and a table takes no empty identifier.
    mCollected = mTable && !mStringId.IsEmpty() ? &mAddedTexts[{mTable.Get(), mStringId}] : nullptr;
}

void StringTableReader::EndDocument() {
    mCollected = nullptr;
    for (const auto& [key, added] : mAddedTexts) {
        const auto& [table, id] = key;
        table->SetString(id, table->GetString(id) + String(std::wstring_view(added)));
    }
    mAddedTexts.clear();
}

} // namespace Orn
