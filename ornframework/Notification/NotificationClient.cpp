#include "ornframework/Notification/NotificationClient.h"

#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/Notification/NotificationHandler.h"

#include <algorithm>

namespace Orn {

NotificationId LNotificationClient::Subscribe(const RCPtr<LNotificationDistributor>& distributor, NotificationId id,
                                              Delivery delivery) {
    if (!distributor || !id)
        return {};

    const RCPtr<LNotificationClient> self(this);
    if (distributor->RegisterClient(self, id, delivery) == kOk) {
        AdjustInternalReferences(1);
        ++mSubscriptionCount;
    }
    if (std::ranges::find(mDistributors, distributor.Get()) == mDistributors.end())
        mDistributors.push_back(distributor.Get());
    return id;
}

Result LNotificationClient::Unsubscribe(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) {
    if (mSubscriptionCount == 0)
        return kNothingToDo;
    if (!distributor || !id)
        return kInvalidArgument;

    const RCPtr<LNotificationClient> self(this);
    // The internal count falls before the registration's reference does.
    AdjustInternalReferences(-1);
    if (const Result result = distributor->UnregisterClient(self, id); result != kOk) {
        AdjustInternalReferences(1);
        return result;
    }
    --mSubscriptionCount;
    if (!distributor->IsClientRegistered(self))
        std::erase(mDistributors, distributor.Get());
    return kOk;
}

int32_t LNotificationClient::UnsubscribeAll() {
    if (mSubscriptionCount == 0)
        return 0;

    const RCPtr<LNotificationClient> self(this);
    // A registration may be all that keeps a distributor alive, and its teardown may come back to this client.
    // So all of them are held until the books are closed.
    const std::vector<RCPtr<LNotificationDistributor>> distributors(mDistributors.rbegin(), mDistributors.rend());
    mDistributors.clear();
    AdjustInternalReferences(-std::exchange(mSubscriptionCount, 0));

    int32_t removed = 0;
    for (const RCPtr<LNotificationDistributor>& distributor : distributors)
        removed += distributor->UnregisterClientFromAll(self);
    return removed;
}

Result LNotificationClient::RemoveHandler(const RCPtr<LNotificationDistributor>& distributor, NotificationId id) {
    for (NotificationBindings* handler = mFirstHandler; handler; handler = handler->mNextHandler)
        handler->EraseBinding(distributor, id);
    return Unsubscribe(distributor, id);
}

Result LNotificationClient::Receive(const RCPtr<LNotificationDistributor>& sender,
                                    const RCPtr<LNotification>& notification) {
    for (NotificationBindings* handler = mFirstHandler; handler && AreNotificationsEnabled();
         handler = handler->mNextHandler) {
        if (const Result result = handler->HandleNotification(sender, notification); result != kNotHandled)
            return result;
    }
    return kNotHandled;
}

Result LNotificationClient::OnDistributorDetached(const RCPtr<LNotificationDistributor>& distributor,
                                                  NotificationId id) {
    return RemoveHandler(distributor, id);
}

Result LNotificationClient::ReleaseInternalReferences() {
    UnsubscribeAll();
    return LRefCountedObject::ReleaseInternalReferences();
}

} // namespace Orn
