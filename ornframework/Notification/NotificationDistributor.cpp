#include "ornframework/Notification/NotificationDistributor.h"

#include <algorithm>

namespace Orn {

Result LNotificationDistributor::Dispatch(const RCPtr<LNotification>& notification) {
    if (!notification)
        return kInvalidArgument;
    // Also what makes dispatching from a constructor or a destructor safe: no pointer to this object is made.
    if (mRegistrationCount == 0)
        return kNothingToDo;
    LNotificationClientPool* const pool = FindPool(notification->GetId());
    // The sender's pointer keeps this distributor and the pool alive, whatever the clients let go of.
    return pool ? pool->DeliverToAll(RCPtr(this), notification) : kNothingToDo;
}

Result LNotificationDistributor::Dispatch(NotificationId id, const RCPtr<LRefCountedObject>& parameter) {
    if (id && mRegistrationCount == 0)
        return kNothingToDo;
    return Dispatch(LNotification::Create(id, parameter));
}

Result LNotificationDistributor::DetachAllClients() {
    if (mRegistrationCount == 0)
        return kOk;

    const RCPtr<LNotificationDistributor> self(this);
    const MutexGuard guard(mLock);
    // By index: a client may register for a new id from its call.
    for (size_t index = mPools.size(); index-- > 0;)
        mPools[index]->DetachAll(self);
    return kOk;
}

RCPtr<LNotificationDistributor::LNotificationClientPool>
LNotificationDistributor::FindClientPool(NotificationId id) const {
    return RCPtr(FindPool(id));
}

bool LNotificationDistributor::IsClientRegistered(const RCPtr<LNotificationClient>& client) const {
    const MutexGuard guard(mLock);
    return std::ranges::any_of(mPools, [&](const auto& pool) { return pool->FindClient(client) >= 0; });
}

Result LNotificationDistributor::GetClientFlags(const RCPtr<LNotificationClient>& client, NotificationId id,
                                                Delivery& delivery) const {
    const LNotificationClientPool* const pool = FindPool(id);
    return pool && pool->GetDelivery(client, delivery) ? kOk : kFailure;
}

Result LNotificationDistributor::RegisterClient(const RCPtr<LNotificationClient>& client, NotificationId id,
                                                Delivery delivery) {
    if (!client)
        return kInvalidArgument;
    if (!id)
        return kNothingToDo;
    if (delivery == Delivery::LatestOnly)
        mMayHaveLatestOnlyClients = true;

    const MutexGuard guard(mLock);
    LNotificationClientPool* pool = FindPool(id);
    if (!pool)
        pool = mPools.emplace_back(MakeRC<LNotificationClientPool>(id)).Get();
    if (!pool->AddClient(client, delivery))
        return kNothingToDo;
    AddRef();
    AdjustInternalReferences(1);
    ++mRegistrationCount;
    return kOk;
}

Result LNotificationDistributor::UnregisterClient(const RCPtr<LNotificationClient>& client, NotificationId id) {
    if (!client || !id)
        return kInvalidArgument;
    {
        const MutexGuard guard(mLock);
        LNotificationClientPool* const pool = FindPool(id);
        if (!pool || !pool->RemoveClient(client))
            return kNothingToDo;
        --mRegistrationCount;
    }
    // Last, and outside the lock: this may destroy the distributor.
    AdjustInternalReferences(-1);
    Release();
    return kOk;
}

Result LNotificationDistributor::UnregisterClientFromAll(const RCPtr<LNotificationClient>& client) {
    if (!client)
        return kInvalidArgument;

    const RCPtr<LNotificationDistributor> keepAlive(this);
    const MutexGuard guard(mLock);
    int32_t removed = 0;
    for (size_t index = mPools.size(); index-- > 0;) {
        if (UnregisterClient(client, mPools[index]->GetId()) == kOk)
            ++removed;
    }
    return removed;
}

LNotificationDistributor::LNotificationClientPool* LNotificationDistributor::FindPool(NotificationId id) const {
    const MutexGuard guard(mLock);
    const auto pool = std::ranges::find(mPools, id, &LNotificationClientPool::GetId);
    return pool != mPools.end() ? pool->Get() : nullptr;
}

} // namespace Orn
