#pragma once

#include "ornframework/ObjectBase/Result.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Orn {

/// The system's own levels.
enum class ThreadPriority : int32_t {
    Idle = -15,
    Lowest = -2,
    BelowNormal = -1,
    Normal = 0,
    AboveNormal = 1,
    Highest = 2,
    TimeCritical = 15
};

/// An operating-system thread, created suspended. One that the system refuses counts as finished.
class Thread {
public:
    /// How long a thread that was asked to stop is waited for.
    static constexpr uint32_t kStopTimeoutMs = 60'000;

    /// The function's result is the thread's exit code. No exception may leave it.
    explicit Thread(std::function<Result()> function);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Waits kStopTimeoutMs and then ends the thread by force; the function is freed in either case. On the thread
    /// itself it does neither: the function runs on to its end, and the thread frees it.
    ~Thread();

    /// False when the thread was resumed before, or does not exist.
    bool Start();

    /// Starts the thread if nobody has. True when it finished in time; false at once on the thread itself.
    bool Wait(uint32_t milliseconds);

    bool IsFinished() const;
    bool IsCurrent() const { return mId == GetCurrentId() && !IsFinished(); }

    bool SetPriority(ThreadPriority priority);
    bool SetPriorityBoost(bool enable);

    /// Never 0.
    static uint32_t GetCurrentId();

    /// How many `Thread` objects exist.
    static int32_t GetLiveCount();

private:
    /// Freed with this object, after the thread has ended, however it ended.
    std::unique_ptr<std::function<Result()>> mFunction;
    void* mHandle = nullptr;
    uint32_t mId = 0;
    std::atomic<bool> mResumed = false;
};

} // namespace Orn
