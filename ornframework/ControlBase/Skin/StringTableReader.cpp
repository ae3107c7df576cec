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
    if (mCollecting)
        AppendToString(String(piece));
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
    // An empty text is an entry too.
    AppendToString({});
}

void StringTableReader::AppendToString(const String& text) {
    if (mTable)
        mTable->SetString(mStringId, mTable->GetString(mStringId) + text);
}

} // namespace Orn
