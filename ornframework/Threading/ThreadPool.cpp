#include "ornframework/Threading/ThreadPool.h"

#include "ornframework/Utilities/Storage/ReuseAllocator.h"

#include <algorithm>
#include <new>
#include <ranges>

namespace Orn {

class LThreadPool::LWorkerParams : public LRefCountedObject, public Recycled<LWorkerParams, 1, ThreadSafety::Locked> {
public:
    LWorkerParams(RCPtr<LThreadWorker> item, RCPtr<LRefCountedObject> itemParameter, ThreadPriority itemPriority)
        : workItem(std::move(item)), parameter(std::move(itemParameter)), priority(itemPriority) {}

    RCPtr<LThreadWorker> workItem;
    RCPtr<LRefCountedObject> parameter;
    const ThreadPriority priority;
};

RCPtr<LThreadPool> LThreadPool::Create(uint32_t workerCount, ThreadPriority queuePriority) {
    return RCPtr(new LThreadPool(workerCount, queuePriority));
}

LThreadPool::LThreadPool(uint32_t workerCount, ThreadPriority queuePriority)
    : mActive(workerCount > 0), mWorkers(workerCount), mWorkerEvents(workerCount), mQueuePriority(queuePriority) {
    mQueueIdle->Set();
}

LThreadPool::~LThreadPool() {
    Shutdown();
}

void LThreadPool::QueueWork(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter,
                            ThreadPriority priority) {
    const MutexGuard guard(mMutex);
    if (!mActive || RunOnIdleWorker(workItem, parameter, priority) != kNoWorker)
        return;

    const auto place = std::ranges::lower_bound(mPending, priority, {}, [](const auto& job) { return job->priority; });
    Result index = kFailure;
    try {
        index = mPending.InsertItem(static_cast<uint32_t>(place - mPending.begin()),
                                    MakeRC<LWorkerParams>(std::move(workItem), std::move(parameter), priority));
    } catch (const std::bad_alloc&) {
        // Like a job for a pool that has stopped, one that finds no room is dropped: callers are told nothing.
    }
    if (Succeeded(index) && mPending.GetCount() == 1)
        StartQueueThread();
}

int32_t LThreadPool::RunOnIdleWorker(const RCPtr<LThreadWorker>& workItem, const RCPtr<LRefCountedObject>& parameter,
                                     ThreadPriority priority) {
    const MutexGuard guard(mMutex);
    if (!mActive || (mWorkers.size() == 1 && !mPending.IsEmpty()))
        return kNoWorker;
    for (uint32_t worker = 0; worker < mWorkers.size(); ++worker) {
        if (!mWorkers[worker].IsBusy() && Succeeded(HandOver(worker, workItem, parameter, priority)))
            return static_cast<int32_t>(worker);
    }
    return kNoWorker;
}

uint32_t LThreadPool::GetPendingCount() const {
    const MutexGuard guard(mMutex);
    return mPending.GetCount();
}

void LThreadPool::Shutdown() {
    PendingList dropped; // Released outside the lock.
    {
        const MutexGuard guard(mMutex);
        mActive = false;
        dropped = std::move(mPending);
    }
    // The queue thread may be waiting for the very worker that calls us.
    if (!dropped.IsEmpty())
        mWorkerEvents[0]->Set();
    mQueueThreader.Stop();
    for (RetriggerableThreader& worker : mWorkers | std::views::reverse)
        worker.Stop();
}

Result LThreadPool::Run(const RCPtr<LRefCountedObject>&) {
    for (;;) {
        const int32_t worker = mWorkerEvents.WaitAny();
        const MutexGuard guard(mMutex);
        // The worker may have been given a new job directly since it set its event.
        if (!mPending.IsEmpty() && worker >= 0 && !mWorkers[worker].IsBusy()) {
            RCPtr<LWorkerParams> job;
            mPending.RemoveLast(job);
            HandOver(worker, std::move(job->workItem), std::move(job->parameter), job->priority);
        }
        if (mPending.IsEmpty())
            return kOk;
    }
}

void LThreadPool::StartQueueThread() {
    // Safe under the lock: the previous run saw the list empty, and so will not take the lock again.
    mQueueIdle->Wait();
    mQueueThreader.Trigger(RCPtr(static_cast<LThreadWorker*>(this)), nullptr, mQueueIdle, mQueuePriority);
}

Result LThreadPool::HandOver(uint32_t worker, RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter,
                             ThreadPriority priority) {
    mWorkers[worker].SetName(workItem ? workItem->ToString() : String());
    return mWorkers[worker].Trigger(std::move(workItem), std::move(parameter), mWorkerEvents[worker], priority);
}

} // namespace Orn
