#include "ornframework/Utilities/Text/StringTable.h"

#include <algorithm>

namespace Orn {

bool LStringTable::GetString(std::wstring_view id, String& text) const {
    const auto entry = mEntries->find(id);
    if (entry == mEntries->end())
        return false;
    text = entry->second;
    return true;
}

String LStringTable::GetString(std::wstring_view id) const {
    String text;
    GetString(id, text);
    return text;
}

Result LStringTable::SetString(const String& id, const String& text) {
    if (id.IsEmpty())
        return kInvalidArgument;
    // The copy is made whole before it takes the place of the shared entries, so a failure leaves both tables as
    // they were.
    if (mEntries.use_count() > 1)
        mEntries = std::make_shared<Entries>(*mEntries);
    const bool added = mEntries->insert_or_assign(id, text).second;
    return added ? kOk : kNothingToDo;
}

std::vector<LStringTable::Entry> LStringTable::GetEntriesWithPrefix(std::wstring_view prefix) const {
    const auto first = mEntries->lower_bound(prefix);
    const auto last =
        std::find_if_not(first, mEntries->end(), [&](const auto& entry) { return entry.first.StartsWith(prefix); });
    return {first, last};
}

} // namespace Orn
