#pragma once

#include "ornframework/Threading/EventPool.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Threading/RetriggerableThreader.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"

#include <vector>

namespace Orn {

/// Runs work items on a fixed set of threads. A job that finds no idle worker waits in a list, from which a queue
/// thread hands out the highest priority first, and among equals the oldest. A pool holds itself while jobs wait.
///
/// Every operation may be called on any thread, the pool's own included.
class LThreadPool : private LThreadWorker, public virtual LRefCountedObject {
public:
    static constexpr int32_t kNoWorker = -1;

    static RCPtr<LThreadPool> Create(uint32_t workerCount, ThreadPriority queuePriority);
    ~LThreadPool() override;

    /// A pool without workers, or one that was shut down, drops the job, and so does one that runs out of memory.
    void QueueWork(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter, ThreadPriority priority);

    /// The index of the worker that took the job, or kNoWorker. A lone worker never overtakes waiting jobs.
    int32_t RunOnIdleWorker(const RCPtr<LThreadWorker>& workItem, const RCPtr<LRefCountedObject>& parameter,
                            ThreadPriority priority);

    /// The jobs that wait for a worker.
    uint32_t GetPendingCount() const;

    /// Drops the waiting jobs and waits for the running ones, but for the caller's own.
    void Shutdown();

private:
    class LWorkerParams;
    using PendingList = RCPtrArray<LWorkerParams, 16, 16>;

    LThreadPool(uint32_t workerCount, ThreadPriority queuePriority);

    /// The queue thread's job: it lasts until the pending list is empty.
    Result Run(const RCPtr<LRefCountedObject>& parameter) override;

    void StartQueueThread();
    Result HandOver(uint32_t worker, RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter,
                    ThreadPriority priority);

    /// Guards the two members below it, and every hand-over to a worker.
    mutable Mutex mMutex;
    bool mActive;
    /// In ascending order of priority, so the next job is the last.
    PendingList mPending;

    std::vector<RetriggerableThreader> mWorkers;
    /// Event i is set when worker i has ended a job.
    const EventPool mWorkerEvents;

    RetriggerableThreader mQueueThreader{L"LThreadPool::mQueueThreader"};
    const RCPtr<LEvent> mQueueIdle = LEvent::Create();
    const ThreadPriority mQueuePriority;
};

} // namespace Orn
