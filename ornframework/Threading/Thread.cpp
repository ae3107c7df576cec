#include "ornframework/Threading/Thread.h"

#include "ornframework/System/Win32.h"

#include <memory>

namespace Orn {
namespace {

using Function = std::function<Result()>;

constinit std::atomic<int32_t> gLiveCount = 0;

DWORD WINAPI ThreadProc(void* argument) noexcept {
    const std::unique_ptr<Function> function(static_cast<Function*>(argument));
    return static_cast<DWORD>((*function)());
}

} // namespace

Thread::Thread(Function function) {
    auto argument = std::make_unique<Function>(std::move(function));
    DWORD id = 0;
    mHandle = CreateThread(nullptr, 0, ThreadProc, argument.get(), CREATE_SUSPENDED, &id);
    if (mHandle) {
        mId = id;
        static_cast<void>(argument.release()); // ThreadProc owns it now.
    }
    ++gLiveCount;
}

Thread::~Thread() {
    if (mHandle) {
        if (!IsCurrent() && !Wait(kStopTimeoutMs))
            TerminateThread(mHandle, static_cast<DWORD>(kFailure));
        CloseHandle(mHandle);
    }
    --gLiveCount;
}

bool Thread::Start() {
    if (!mHandle || mResumed.exchange(true))
        return false;
    ResumeThread(mHandle);
    return true;
}

bool Thread::Wait(uint32_t milliseconds) {
    Start();
    return !mHandle || (!IsCurrent() && WaitForSingleObject(mHandle, milliseconds) == WAIT_OBJECT_0);
}

bool Thread::IsFinished() const {
    return !mHandle || WaitForSingleObject(mHandle, 0) == WAIT_OBJECT_0;
}

bool Thread::SetPriority(ThreadPriority priority) {
    return SetThreadPriority(mHandle, static_cast<int>(priority));
}

bool Thread::SetPriorityBoost(bool enable) {
    return SetThreadPriorityBoost(mHandle, !enable);
}

uint32_t Thread::GetCurrentId() {
    return GetCurrentThreadId();
}

int32_t Thread::GetLiveCount() {
    return gLiveCount;
}

} // namespace Orn
