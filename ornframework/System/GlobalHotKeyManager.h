#pragma once

#include "ornframework/Notification/NotificationReceiver.h"
#include "ornframework/System/ShortcutTable.h"

namespace Orn {

/// The shortcuts of a window or of the application: a table, and the receiver of the notifications that they raise.
class LGlobalHotKeyManager : public ShortcutTable, public virtual LRefCountedObject {
public:
    /// The manager holds an ordinary reference on the receiver, which may be null.
    static RCPtr<LGlobalHotKeyManager> Create(RCPtr<LNotificationReceiver> receiver) {
        return MakeRC<LGlobalHotKeyManager>(std::move(receiver));
    }

    explicit LGlobalHotKeyManager(RCPtr<LNotificationReceiver> receiver) : mReceiver(std::move(receiver)) {}

    /// Hands the key's notification to the receiver at once, with no sender and an `LKeyParam`.
    /// kOk for a bound key, whatever becomes of the notification; kNothingToDo for any other.
    Result HandleKey(const KeyCode& key) const;

private:
    RCPtr<LNotificationReceiver> mReceiver;
};

} // namespace Orn
