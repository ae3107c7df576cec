#pragma once

#include "ornframework/Threading/Event.h"
#include "ornframework/Threading/ThreadWorker.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <memory>

namespace Orn {

/// A named thread that runs each work item that it is handed, one at a time. Callers that trigger or name it from
/// several threads serialise those calls themselves. A job may destroy the threader that runs it.
class RetriggerableThreader final : public IStringable {
public:
    explicit RetriggerableThreader(String name = String());
    ~RetriggerableThreader();

    /// The name.
    String ToString() const override { return mName; }
    void SetName(String name) { mName = std::move(name); }

    /// Hands a job over, or answers kFailure while the threader is busy or stopped. The thread holds the work item
    /// and the parameter until the job has ended. `doneEvent` is reset now, and set when the threader is idle again.
    Result Trigger(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter, RCPtr<LEvent> doneEvent,
                   ThreadPriority priority);
    Result Trigger(RCPtr<LThreadWorker> workItem, RCPtr<LRefCountedObject> parameter, ThreadPriority priority);

    /// Any thread. True from `Trigger` until the job has ended and its objects are released.
    bool IsBusy() const;

    /// True on the threader's own thread.
    bool IsCurrent() const { return mThread.IsCurrent(); }

    /// Ends the thread for good. A running job is waited for, unless it is the caller; one not yet begun is dropped.
    void Stop();

private:
    struct Loop;

    /// Shared with the thread, which can outlive the threader.
    const std::shared_ptr<Loop> mLoop;
    Thread mThread;
    String mName;
};

} // namespace Orn
