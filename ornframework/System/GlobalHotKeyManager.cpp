#include "ornframework/System/GlobalHotKeyManager.h"

#include "ornframework/System/KeyParam.h"

namespace Orn {

Result LGlobalHotKeyManager::HandleKey(const KeyCode& key) const {
    const NotificationId id = FindShortcutName(key);
    if (!id)
        return kNothingToDo;
    // The receiver may destroy this manager, and with it the last other reference to itself.
    const RCPtr<LNotificationReceiver> receiver = mReceiver;
    SendNotificationToReceiver(receiver, id, LKeyParam::Create(key, /*fromWindow=*/true));
    return kOk;
}

} // namespace Orn
