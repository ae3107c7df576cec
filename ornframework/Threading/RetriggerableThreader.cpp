#include "ornframework/Threading/RetriggerableThreader.h"

namespace Orn {

struct RetriggerableThreader::Loop {
    Result Run() {
        while (!stop) {
            wakeEvent.Wait();
            if (busy)
                RunJob();
        }
        // A job that was handed over and never begun may hold the threader's owner.
        if (busy)
            EndJob();
        return kOk;
    }

    void RunJob() {
        if (!stop && workItem)
            workItem->Run(parameter);
        EndJob();
    }

    void EndJob() {
        parameter = nullptr;
        workItem = nullptr;
        // Whoever the event wakes must find the threader idle, and may hand over the next job at once.
        const RCPtr<LEvent> event = std::move(doneEvent);
        busy = false;
        if (event)
            event->Set();
    }

    Event wakeEvent{ResetMode::Automatic};
    std::atomic<bool> stop = false;

    /// The job below belongs to the thread while this is set, and to `Trigger` while it is clear.
    std::atomic<bool> busy = false;
    RCPtr<LThreadWorker> workItem;
    RCPtr<LRefCountedObject> parameter;
    RCPtr<LEvent> doneEvent;
};

RetriggerableThreader::RetriggerableThreader(String name)
    : mLoop(std::make_shared<Loop>()), mThread([loop = mLoop] { return loop->Run(); }), mName(std::move(name)) {
    mThread.SetPriorityBoost(false);
    mThread.Start();
}

RetriggerableThreader::~RetriggerableThreader() {
    Stop();
}

Result RetriggerableThreader::Trigger(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter,
                                      RCPtr<LEvent> doneEvent, ThreadPriority priority) {
    if (mLoop->stop || mLoop->busy || mThread.IsFinished())
        return kFailure;
    mThread.SetPriority(priority);
    if (doneEvent)
        doneEvent->Reset();
    mLoop->workItem = std::move(workItem);
    mLoop->parameter = std::move(parameter);
    mLoop->doneEvent = std::move(doneEvent);
    mLoop->busy = true;
    return mLoop->wakeEvent.Set() ? kOk : kFailure;
}

Result RetriggerableThreader::Trigger(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter,
                                      ThreadPriority priority) {
    return Trigger(std::move(workItem), std::move(parameter), nullptr, priority);
}

bool RetriggerableThreader::IsBusy() const {
    return mLoop->busy && !mThread.IsFinished();
}

void RetriggerableThreader::Stop() {
    mLoop->stop = true;
    mLoop->wakeEvent.Set();
    mThread.Wait(Thread::kStopTimeoutMs);
}

} // namespace Orn
