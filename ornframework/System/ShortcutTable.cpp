#include "ornframework/System/ShortcutTable.h"

#include "ornframework/Utilities/Text/StringTable.h"

#include <algorithm>

namespace Orn {

Result ShortcutTable::LoadShortcuts(const ConstRCPtr<LStringTable>& strings, const String& prefix) {
    if (!strings)
        return kInvalidArgument;
    for (const auto& [identifier, keyText] : strings->GetEntriesWithPrefix(prefix + L'.')) {
        const String name = identifier.MidToEnd(identifier.ReverseFind(L'.') + 1);
        BindShortcut(KeyCode::Parse(keyText), GetNotificationID(name));
    }
    return kOk;
}

Result ShortcutTable::BindShortcut(const KeyCode& key, NotificationId id) {
    if (!id || FindShortcutName(key))
        return kInvalidArgument;
    mBindings.push_back({key, id});
    return kOk;
}

NotificationId ShortcutTable::FindShortcutName(const KeyCode& key) const {
    const auto found = std::ranges::find_if(mBindings, [&](const Binding& bound) { return bound.key.Matches(key); });
    return found == mBindings.end() ? NotificationId() : found->id;
}

bool ShortcutTable::HasShortcut(NotificationId id) const {
    return std::ranges::find(mBindings, id, &Binding::id) != mBindings.end();
}

Array<KeyCode> ShortcutTable::GetShortcutKeys(NotificationId id) const {
    Array<KeyCode> keys;
    for (const Binding& binding : mBindings) {
        if (binding.id == id)
            keys.Add(binding.key);
    }
    return keys;
}

} // namespace Orn
