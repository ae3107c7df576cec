#include "ornframework/System/ShortcutTable.h"

#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

uint32_t ShortcutTable::MatchCodeOf(const KeyCode& key) {
    // As `KeyCode::Matches` compares: between characters, and only there, Ctrl and Shift do not count. Clearing them
    // leaves a character a character, so no character's code equals another key's.
    return key.IsCharacter() ? key.GetCode() & ~(KeyCode::kCtrlBit | KeyCode::kShiftBit) : key.GetCode();
}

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
    const auto [entry, isNewID] = mKeysByID.try_emplace(id);
    std::vector<KeyCode>& keys = entry->second;
    const size_t keyCount = keys.size();
    bool isBound = false;
    // Unless both maps take the binding, each is left as it was.
    const ScopeExit undo([&, entry = entry] {
        if (isBound)
            return;
        keys.resize(keyCount);
        if (keys.empty())
            mKeysByID.erase(entry);
    });
    keys.push_back(key);
    mIDsByMatchCode.emplace(MatchCodeOf(key), id);
    isBound = true;
    return kOk;
}

void ShortcutTable::ClearShortcuts() {
    mKeysByID.clear();
    mIDsByMatchCode.clear();
}

NotificationId ShortcutTable::FindShortcutName(const KeyCode& key) const {
    const auto found = mIDsByMatchCode.find(MatchCodeOf(key));
    return found == mIDsByMatchCode.end() ? NotificationId() : found->second;
}

bool ShortcutTable::HasShortcut(NotificationId id) const {
    return mKeysByID.contains(id);
}

Array<KeyCode> ShortcutTable::GetShortcutKeys(NotificationId id) const {
    Array<KeyCode> keys;
    if (const auto found = mKeysByID.find(id); found != mKeysByID.end()) {
        for (const KeyCode& key : found->second)
            keys.Add(key);
    }
    return keys;
}

} // namespace Orn
