#pragma once

#include "ornframework/Notification/Notification.h"

namespace Orn {

class LNotificationDistributor;

/// What an operation that is bound to a notification answers.
inline constexpr Result kNotHandled = 0;
inline constexpr Result kHandled = 1;

/// How a client wants the notifications of one subscription.
enum class Delivery {
    Every,
    /// Of those that were posted to a queue before it is drained, only the last; and none that is dispatched directly.
    LatestOnly,
};

/// Anything that notifications can be handed to.
class LNotificationReceiver : public virtual LRefCountedObject {
public:
    /// Called on the delivering thread with no lock held, by a caller that keeps the receiver alive.
    /// `sender` is null for a notification that is sent straight here.
    virtual Result Receive(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification) = 0;

    /// The distributor is dropping all its registrations, and this is one of them.
    virtual Result OnDistributorDetached(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) = 0;
};

/// Hands a new notification to the receiver at once, with no sender. Does nothing without a receiver or an id.
void SendNotificationToReceiver(const RCPtr<LNotificationReceiver>& receiver, NotificationId id,
                                const RCPtr<LRefCountedObject>& parameter = nullptr);

} // namespace Orn
