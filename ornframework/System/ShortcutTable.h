#pragma once

#include "ornframework/Notification/NotificationId.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/System/KeyCode.h"
#include "ornframework/Utilities/Storage/Array.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orn {

class LStringTable;

/// Which key raises which notification. A notification may have several keys; a key has one notification.
/// Keys are compared with `KeyCode::Matches`; a key is found in constant time, however many are bound. There is no
/// lock. Without room, a binding raises `std::bad_alloc` and the table stays as it was.
class ShortcutTable {
public:
    /// Binds every entry of the form "<prefix>.<notification name>" = "<key>", in the order of the identifiers. An
    /// entry that cannot be bound is dropped. kInvalidArgument without a table.
    Result LoadShortcuts(const ConstRCPtr<LStringTable>& strings, const String& prefix);

    /// kInvalidArgument for no id, and for a key that is bound already: its first binding wins.
    Result BindShortcut(const KeyCode& key, NotificationId id);

    void ClearShortcuts();

    /// No id when the key is not bound.
    NotificationId FindShortcutName(const KeyCode& key) const;

    bool HasShortcut(NotificationId id) const;
    bool HasAnyShortcut() const { return !mKeysByID.empty(); }

    /// In the order in which they were bound.
    Array<KeyCode> GetShortcutKeys(NotificationId id) const;

private:
    /// Two keys match exactly when their match codes are equal.
    static uint32_t MatchCodeOf(const KeyCode& key);

    struct IDHash {
        size_t operator()(NotificationId id) const { return std::hash<std::wstring_view>()(id.GetName()); }
    };

    /// Each id's keys in the order in which they were bound. No id has an empty list.
    std::unordered_map<NotificationId, std::vector<KeyCode>, IDHash> mKeysByID;
    std::unordered_map<uint32_t, NotificationId> mIDsByMatchCode;
};

} // namespace Orn
