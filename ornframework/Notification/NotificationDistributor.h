#pragma once

#include "ornframework/Notification/NotificationClient.h"
#include "ornframework/Threading/Mutex.h"

#include <atomic>
#include <vector>

namespace Orn {

/// The sending side: keeps the clients of each notification id and delivers to them on the calling thread.
///
/// Any thread may call any operation. A client is called with no lock held and may register, unregister and dispatch
/// from there. Each registration holds one internal reference on the distributor.
class LNotificationDistributor : public virtual LRefCountedObject {
public:
    class LNotificationClientPool;

    /// Delivers to the clients of the notification's id, from the newest registration to the oldest. One that is
    /// unregistered meanwhile is not called, nor is one that registers meanwhile.
    /// kNothingToDo when nobody listens, kInvalidArgument for null.
    Result Dispatch(const RCPtr<LNotification>& notification);

    /// The same for a new notification.
    Result Dispatch(NotificationId id, const RCPtr<LRefCountedObject>& parameter = nullptr);

    /// Calls `OnDistributorDetached` for every registration, with this distributor's lock held. Answers kOk.
    Result DetachAllClients();

    /// Null until the first registration for the id; from then on the pool stays, even when it is empty.
    RCPtr<LNotificationClientPool> FindClientPool(NotificationId id) const;

    /// For any id.
    bool IsClientRegistered(const RCPtr<LNotificationClient>& client) const;

    /// False as long as no client has ever asked for `Delivery::LatestOnly`. Takes no lock.
    bool MayHaveLatestOnlyClients() const { return mMayHaveLatestOnlyClients; }

    /// kFailure, with `delivery` unchanged, when the client is not registered for the id.
    Result GetClientFlags(const RCPtr<LNotificationClient>& client, NotificationId id, Delivery& delivery) const;

    // The next three serve `LNotificationClient::Subscribe` and its kin, which keep the client's own books.
    // Each answers kInvalidArgument without a client.

    /// kNothingToDo for no id, and for a client that is registered already, whose delivery is then replaced.
    Result RegisterClient(const RCPtr<LNotificationClient>& client, NotificationId id, Delivery delivery);

    /// kNothingToDo when the client is not registered for the id, kInvalidArgument for no id.
    Result UnregisterClient(const RCPtr<LNotificationClient>& client, NotificationId id);

    /// Answers how many registrations were removed.
    Result UnregisterClientFromAll(const RCPtr<LNotificationClient>& client);

private:
    /// The pool lives as long as this distributor.
    LNotificationClientPool* FindPool(NotificationId id) const;

    /// Taken before a pool's lock.
    mutable Mutex mLock;
    std::vector<RCPtr<LNotificationClientPool>> mPools;
    std::atomic<int32_t> mRegistrationCount = 0;
    std::atomic<bool> mMayHaveLatestOnlyClients = false;
};

/// The clients that are registered with one distributor for one id, oldest first. Any thread.
class LNotificationDistributor::LNotificationClientPool final : public LRefCountedObject {
public:
    explicit LNotificationClientPool(NotificationId id) : mId(id) {}

    NotificationId GetId() const { return mId; }
    int GetCount() const;

    /// Null for an index outside the pool.
    RCPtr<LNotificationClient> GetClient(int index) const;

    /// The client's index, or -1.
    int FindClient(const RCPtr<LNotificationClient>& client) const;

    /// From the last client to the first. kNothingToDo when there is none.
    Result DeliverToAll(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>& notification);

    /// Answers `index` less the number of clients below it that left during the call, or the count for an index
    /// outside the pool.
    int DeliverToClient(const RCPtr<LNotificationDistributor>& sender, int index,
                        const RCPtr<LNotification>& notification);

    /// Makes this the one notification that the `Delivery::LatestOnly` clients will accept.
    void MarkAsLatest(const RCPtr<LNotification>& notification);

private:
    friend class LNotificationDistributor;

    struct RegisteredClientInfo {
        RCPtr<LNotificationClient> client;
        RCPtr<LNotification> latest;
        Delivery delivery;
        /// Rises along the pool. A delivery keeps its place by it, which no removal can disturb.
        uint64_t serial;

        /// The client, or null when it is to skip this notification.
        RCPtr<LNotificationClient> Offer(const RCPtr<LNotification>& notification);
    };

    /// False for a client that is here already.
    bool AddClient(const RCPtr<LNotificationClient>& client, Delivery delivery);
    bool RemoveClient(const RCPtr<LNotificationClient>& client);
    bool GetDelivery(const RCPtr<LNotificationClient>& client, Delivery& delivery) const;
    void DetachAll(const RCPtr<LNotificationDistributor>& distributor);

    /// From the last entry to the first: `select` answers a client or null under the lock, and `call` gets that client
    /// outside it. False when there is no entry.
    template <class Select, class Call> bool Walk(Select select, Call call);

    // With the lock held.
    bool Contains(int index) const;
    int CountBefore(uint64_t serial) const;

    const NotificationId mId;
    mutable Mutex mLock;
    std::vector<RegisteredClientInfo> mClients;
    uint64_t mNextSerial = 0;
};

} // namespace Orn
