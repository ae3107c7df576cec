#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Threading/Thread.h"

namespace Orn {

/// A work item for a threader or a thread pool.
class LThreadWorker : public virtual LRefCountedObject {
public:
    /// On a worker thread. The parameter may be null. No exception may leave it.
    virtual Result Run(const RCPtr<LRefCountedObject>& parameter) = 0;
};

/// Makes a work item of a member function. It holds its target until `Detach`.
template <class T> class LThreadWorkerProxy : public LThreadWorker {
public:
    using MemberFunction = Result (T::*)(const RCPtr<LRefCountedObject>&);

    LThreadWorkerProxy(const RCPtr<T>& target, MemberFunction function) : mFunction(function), mTarget(target) {}

    /// Takes no reference on the target, so a target that detaches must wait for the running thread before it dies.
    Result Run(const RCPtr<LRefCountedObject>& parameter) override {
        mRunningThread = Thread::GetCurrentId();
        const ScopeExit leave([this] { mRunningThread = kNoThread; });
        if (T* const target = mTarget.Get())
            (target->*mFunction)(parameter);
        return kOk;
    }

    /// Any thread. Releases the target, except from inside `Run`. True when no target is held afterwards.
    bool Detach() {
        if (mRunningThread == Thread::GetCurrentId())
            return !mTarget;
        mTarget = nullptr;
        return true;
    }

private:
    static constexpr uint32_t kNoThread = 0;

    std::atomic<uint32_t> mRunningThread = kNoThread;
    const MemberFunction mFunction;
    RCPtr<T, std::atomic<T*>> mTarget;
};

} // namespace Orn
