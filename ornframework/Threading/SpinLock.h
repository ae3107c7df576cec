#pragma once

#include "ornframework/Threading/Event.h"

#include <atomic>

namespace Orn {

/// A lock for short sections on hot paths; not re-entrant. Uncontended it makes no system call, and a taker
/// that must wait sleeps. Take it through `SpinLockGuard`.
class SpinLock {
    friend void AcquireSpinLock(SpinLock& lock);
    friend void ReleaseSpinLock(SpinLock& lock);

    enum class State { Free, Taken, TakenWithWaiters };

    std::atomic<State> mState = State::Free;
    Event mReleased{ResetMode::Automatic};
};

inline void AcquireSpinLock(SpinLock& lock) {
    using enum SpinLock::State;
    if (lock.mState.exchange(Taken) == Free)
        return;
    while (lock.mState.exchange(TakenWithWaiters) != Free)
        lock.mReleased.Wait();
}

inline void ReleaseSpinLock(SpinLock& lock) {
    using enum SpinLock::State;
    if (lock.mState.exchange(Free) == TakenWithWaiters)
        lock.mReleased.Set();
}

class [[nodiscard]] SpinLockGuard {
public:
    explicit SpinLockGuard(SpinLock& lock) : mLock(lock) { AcquireSpinLock(mLock); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;
    ~SpinLockGuard() { ReleaseSpinLock(mLock); }

private:
    SpinLock& mLock;
};

} // namespace Orn
