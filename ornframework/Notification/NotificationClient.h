#pragma once

#include "ornframework/Notification/NotificationReceiver.h"

#include <vector>

namespace Orn {

class NotificationBindings;

/// A receiver that remembers its subscriptions, and ends them when its last outside reference goes.
///
/// A class reacts to notifications by declaring an `LNotificationHandler` member, and needs to override nothing here.
///
/// One thread at a time subscribes and unsubscribes for a client, and never from the client's constructor.
class LNotificationClient : public LNotificationReceiver {
public:
    /// Subscribing again only changes the delivery. Answers `id`, or no id without a distributor.
    NotificationId Subscribe(const RCPtr<LNotificationDistributor>& distributor, NotificationId id,
                             Delivery delivery = Delivery::Every);

    /// kNothingToDo when there is no such subscription; kInvalidArgument without a distributor or an id, unless the
    /// client has no subscription at all. The handlers keep their bindings.
    Result Unsubscribe(const RCPtr<LNotificationDistributor>& distributor, NotificationId id);

    /// Answers how many subscriptions were ended.
    int32_t UnsubscribeAll();

    /// Erases the binding from the handler of every class of this object, then answers as `Unsubscribe` does.
    Result RemoveHandler(const RCPtr<LNotificationDistributor>& distributor, NotificationId id);

    /// Offers the notification to the handlers, from the most derived class's to the base's, until a bound operation
    /// answers anything but kNotHandled. That answer is the result.
    Result Receive(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification) override;

    /// Runs `RemoveHandler`.
    Result OnDistributorDetached(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) override;

    /// Runs `UnsubscribeAll`.
    Result ReleaseInternalReferences() override;

protected:
    /// Asked before each handler is offered a notification; while it is false, no bound operation runs.
    virtual bool AreNotificationsEnabled() const { return true; }

private:
    friend class NotificationBindings;

    int32_t mSubscriptionCount = 0;
    /// Those that hold a registration of this client, which is what keeps them alive.
    std::vector<LNotificationDistributor*> mDistributors;
    /// The head of the chain: the handler of the most derived class that has one.
    NotificationBindings* mFirstHandler = nullptr;
};

} // namespace Orn
