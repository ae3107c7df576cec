#include "ornframework/System/GlobalHotKeyManager.h"

#include "ornframework/System/KeyParam.h"

namespace Orn {

Result LGlobalHotKeyManager::HandleKey(const KeyCode& key) const {
    const NotificationId id = FindShortcutName(key);
    if (!id)
        return kNothingToDo;
    SendNotificationToReceiver(mReceiver, id, LKeyParam::Create(key, /*fromWindow=*/true));
    return kOk;
}

} // namespace Orn
