#include "ornframework/Notification/NotificationQueue.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/ObjectBase/ScopeExit.h"

namespace Orn {
namespace {

/// Shared by all queues. No other lock is taken under it, and no client is called.
Mutex& QueueLock() {
    static NoDestructor<Mutex> lock;
    return *lock;
}

} // namespace

class LNotificationQueue::LPostingReceiver final : public LNotificationReceiver {
public:
    explicit LPostingReceiver(LNotificationQueue& queue) : mQueue(&queue) { queue.AdjustInternalReferences(1); }

    Result Receive(const RCPtr<LNotificationDistributor>&, const RCPtr<LNotification>& notification) override {
        if (!notification)
            return kInvalidArgument;
        const RCPtr<LNotificationQueue> queue = GetQueue();
        // A copy, so that the original stays free to wait in another queue.
        return queue ? queue->CreateAndPost(notification->GetId(), notification->GetParameter()) : kFailure;
    }

    Result OnDistributorDetached(const RCPtr<LNotificationDistributor>&, NotificationId) override { return kFailure; }

    void CutLoose() {
        RCPtr<LNotificationQueue> queue;
        const MutexGuard guard(QueueLock());
        queue = std::move(mQueue);
        queue->AdjustInternalReferences(-1);
    }

private:
    RCPtr<LNotificationQueue> GetQueue() const {
        const MutexGuard guard(QueueLock());
        return mQueue;
    }

    RCPtr<LNotificationQueue> mQueue;
};

LNotificationQueue::LNotificationQueue() : mIdleNotification(LNotification::Create(kNidIdle)) {}

LNotificationQueue::~LNotificationQueue() {
    DiscardAll();
}

Result LNotificationQueue::SetDistributor(const RCPtr<LNotificationDistributor>& distributor) {
    const MutexGuard guard(QueueLock());
    if (mDistributor || mDetached)
        return kFailure;
    mDistributor = distributor;
    return kOk;
}

RCPtr<LNotificationDistributor> LNotificationQueue::GetDistributor() const {
    const MutexGuard guard(QueueLock());
    return mDistributor;
}

void LNotificationQueue::Detach() {
    // Released last: it may be what keeps this queue alive.
    RCPtr<LNotificationDistributor> distributor;
    RCPtr<LPostingReceiver> postingReceiver;
    {
        const MutexGuard guard(QueueLock());
        mDetached = true;
        distributor = std::move(mDistributor);
        postingReceiver = std::move(mPostingReceiver);
    }
    DiscardAll();
    if (postingReceiver)
        postingReceiver->CutLoose();
}

Result LNotificationQueue::Post(RCPtr<LNotification> notification) {
    if (!notification || notification->mQueued.exchange(true))
        return kInvalidArgument;

    const Result result = TryEnqueue(notification);
    if (Failed(result))
        notification->mQueued = false;
    return result;
}

Result LNotificationQueue::CreateAndPost(NotificationId id, const RCPtr<LRefCountedObject>& parameter) {
    return Post(LNotification::Create(id, parameter));
}

bool LNotificationQueue::ProcessQueue(bool dispatchIdle) {
    // A client may drop the last reference to this queue.
    const RCPtr<LNotificationQueue> keepAlive(this);
    if (!mBusy)
        DeliverPending();
    if (dispatchIdle) {
        if (const RCPtr<LNotificationDistributor> distributor = GetDistributor())
            distributor->Dispatch(mIdleNotification);
    }
    return HasPending();
}

bool LNotificationQueue::DiscardAll() {
    ConsumePending([](const RCPtr<LNotification>&) {});
    return HasPending();
}

RCPtr<LNotificationReceiver> LNotificationQueue::GetPostingReceiver() {
    const MutexGuard guard(QueueLock());
    if (!mPostingReceiver && !mDetached)
        mPostingReceiver = MakeRC<LPostingReceiver>(*this);
    return mPostingReceiver;
}

Result LNotificationQueue::TryEnqueue(RCPtr<LNotification>& notification) {
    RCPtr<LNotificationDistributor> distributor;
    {
        const MutexGuard guard(QueueLock());
        if (!mDistributor)
            return kFailure;
        if (!mDistributor->MayHaveLatestOnlyClients())
            return mRing.Enqueue(std::move(notification));
        distributor = mDistributor;
    }
    if (const auto pool = distributor->FindClientPool(notification->GetId()))
        pool->MarkAsLatest(notification);

    const MutexGuard guard(QueueLock());
    // Another thread may have detached the queue meanwhile.
    return mDetached ? kFailure : mRing.Enqueue(std::move(notification));
}

RCPtr<LNotification> LNotificationQueue::TryDequeue() {
    const MutexGuard guard(QueueLock());
    return mRing.TryDequeue();
}

uint32_t LNotificationQueue::CountPending() const {
    const MutexGuard guard(QueueLock());
    return mRing.GetCount();
}

void LNotificationQueue::DeliverPending() {
    const RCPtr<LNotificationDistributor> distributor = GetDistributor();
    if (!distributor)
        return;
    const ScopedValue busy(mBusy, true);
    // A pool stays for as long as its distributor, so a run of notifications with one id needs one search.
    RCPtr<LNotificationDistributor::LNotificationClientPool> pool;
    ConsumePending([&](const RCPtr<LNotification>& notification) {
        if (!pool || pool->GetId() != notification->GetId())
            pool = distributor->FindClientPool(notification->GetId());
        if (pool)
            pool->DeliverToAll(distributor, notification);
    });
}

template <class Consume> void LNotificationQueue::ConsumePending(Consume consume) {
    for (uint32_t left = CountPending(); left > 0; --left) {
        const RCPtr<LNotification> notification = TryDequeue();
        // A client may have emptied the queue.
        if (!notification)
            return;
        const ScopeExit unqueue([&] { notification->mQueued.store(false, std::memory_order_release); });
        consume(notification);
    }
}

} // namespace Orn
