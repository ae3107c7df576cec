#pragma once

#include "ornframework/Threading/Event.h"
#include "ornframework/Threading/ThreadWorker.h"

#include <memory>

namespace Orn {

/// A thread that runs one work item each time an event is set. Sets that come while it waits to run count as one.
class LEventGatedThreader : public virtual LRefCountedObject {
public:
    static RCPtr<LEventGatedThreader> Create(RCPtr<LEvent> wakeEvent, RCPtr<LThreadWorker> workItem,
                                             RCPtr<LRefCountedObject> parameter, ThreadPriority priority);

    /// Waits for a run that is under way, unless that run is what released the threader.
    ~LEventGatedThreader() override;

private:
    struct Loop;

    LEventGatedThreader(std::shared_ptr<Loop> loop, ThreadPriority priority);

    /// Shared with the thread, which can outlive the threader.
    const std::shared_ptr<Loop> mLoop;
    Thread mThread;
};

} // namespace Orn
