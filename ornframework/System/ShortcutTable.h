#pragma once

#include "ornframework/Notification/NotificationId.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/System/KeyCode.h"
#include "ornframework/Utilities/Storage/Array.h"

#include <vector>

namespace Orn {

class LStringTable;

/// Which key raises which notification. A notification may have several keys; a key has one notification.
/// Keys are compared with `KeyCode::Matches`. There is no lock.
class ShortcutTable {
public:
    /// Binds every entry of the form "<prefix>.<notification name>" = "<key>", in the order of the identifiers. An
    /// entry that cannot be bound is dropped. kInvalidArgument without a table.
    Result LoadShortcuts(const ConstRCPtr<LStringTable>& strings, const String& prefix);

    /// kInvalidArgument for no id, and for a key that is bound already: its first binding wins.
    Result BindShortcut(const KeyCode& key, NotificationId id);

    void ClearShortcuts() { mBindings.clear(); }

    /// No id when the key is not bound.
    NotificationId FindShortcutName(const KeyCode& key) const;

    bool HasShortcut(NotificationId id) const;
    bool HasAnyShortcut() const { return !mBindings.empty(); }

    /// In the order in which they were bound.
    Array<KeyCode> GetShortcutKeys(NotificationId id) const;

private:
    struct Binding {
        KeyCode key;
        NotificationId id;
    };

    std::vector<Binding> mBindings;
};

} // namespace Orn
