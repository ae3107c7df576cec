#include "ornframework/Threading/EventGatedThreader.h"

namespace Orn {

struct LEventGatedThreader::Loop {
    Result Run() {
        while (!stop) {
            wakeEvent->Wait();
            if (!stop && workItem)
                workItem->Run(parameter);
        }
        return kOk;
    }

    const RCPtr<LEvent> wakeEvent;
    const RCPtr<LRefCountedObject> parameter;
    const RCPtr<LThreadWorker> workItem;
    std::atomic<bool> stop = false;
};

RCPtr<LEventGatedThreader> LEventGatedThreader::Create(RCPtr<LEvent> wakeEvent, RCPtr<LThreadWorker> workItem,
                                                       RCPtr<LRefCountedObject> parameter, ThreadPriority priority) {
    std::shared_ptr<Loop> loop(new Loop{std::move(wakeEvent), std::move(parameter), std::move(workItem)});
    return RCPtr(new LEventGatedThreader(std::move(loop), priority));
}

LEventGatedThreader::LEventGatedThreader(std::shared_ptr<Loop> loop, ThreadPriority priority)
    : mLoop(std::move(loop)), mThread([shared = mLoop] { return shared->Run(); }) {
    mThread.SetPriority(priority);
    mThread.SetPriorityBoost(false);
    mThread.Start();
}

LEventGatedThreader::~LEventGatedThreader() {
    mLoop->stop = true;
    mLoop->wakeEvent->Set();
    mThread.Wait(Thread::kStopTimeoutMs);
}

} // namespace Orn
