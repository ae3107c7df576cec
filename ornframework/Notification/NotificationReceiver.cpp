#include "ornframework/Notification/NotificationReceiver.h"

#include "ornframework/Notification/NotificationDistributor.h"

namespace Orn {

void SendNotificationToReceiver(const RCPtr<LNotificationReceiver>& receiver, NotificationId id,
                                const RCPtr<LRefCountedObject>& parameter) {
    if (!receiver || !id)
        return;
    // The receiver may clear the very pointer that the caller passed.
    const RCPtr<LNotificationReceiver> keepAlive(receiver.Get());
    keepAlive->Receive(nullptr, LNotification::Create(id, parameter));
}

} // namespace Orn
