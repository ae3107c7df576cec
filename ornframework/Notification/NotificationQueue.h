#pragma once

#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/Utilities/Storage/RCPtrQueue.h"

namespace Orn {

/// Dispatched by a queue when the user interface has nothing else to do. No parameter.
inline constexpr NotificationId kNidIdle{L"NID_IDLE"};

/// Hands notifications from any thread to the one that drains the queue, which delivers them through a distributor.
class LNotificationQueue : public virtual LRefCountedObject {
public:
    LNotificationQueue();
    ~LNotificationQueue() override;

    /// Posts are accepted from here on. kFailure when there is a distributor already or the queue has been detached.
    /// The queue holds an ordinary reference: a distributor that is or owns the queue counts it as internal itself.
    Result SetDistributor(const RCPtr<LNotificationDistributor>& distributor);
    RCPtr<LNotificationDistributor> GetDistributor() const;

    /// Discards what waits, drops the distributor and cuts the posting receiver loose, for good.
    void Detach();

    /// Any thread. A notification can wait in only one queue at a time: kInvalidArgument for one that is queued, and
    /// for null. kFailure without a distributor.
    Result Post(RCPtr<LNotification> notification);
    Result CreateAndPost(NotificationId id, const RCPtr<LRefCountedObject>& parameter = nullptr);

    /// The draining thread only. Delivers what waits now, unless called from inside such a delivery, and then
    /// kNidIdle if asked to. What is posted meanwhile stays for the next drain. True when anything is left.
    bool ProcessQueue(bool dispatchIdle);

    /// Drops what waits now without delivering it. True when anything is left.
    bool DiscardAll();

    bool HasPending() const { return CountPending() != 0; }

    /// A receiver that posts a copy of whatever it is handed; null once the queue is detached. It holds an internal
    /// reference on the queue until then.
    RCPtr<LNotificationReceiver> GetPostingReceiver();

private:
    class LPostingReceiver;

    /// Moves the pointer into the ring, and leaves it alone on failure.
    Result TryEnqueue(RCPtr<LNotification>& notification);
    RCPtr<LNotification> TryDequeue();
    uint32_t CountPending() const;

    void DeliverPending();
    /// Takes out what waits now, oldest first. Each notification counts as queued until `consume` is done with it.
    template <class Consume> void ConsumePending(Consume consume);

    static constexpr int kInitialCapacity = 256;

    const RCPtr<LNotification> mIdleNotification;
    bool mBusy = false;

    // Under the lock that all queues share.
    RCPtrQueue<LNotification, kInitialCapacity> mRing;
    RCPtr<LNotificationDistributor> mDistributor;
    RCPtr<LPostingReceiver> mPostingReceiver;
    bool mDetached = false;
};

} // namespace Orn
