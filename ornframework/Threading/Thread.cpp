#include "ornframework/Threading/Thread.h"

#include "ornframework/System/Win32.h"

#include <cstdlib>
#include <malloc.h>
#include <memory>

extern "C" LONG NTAPI LdrLockLoaderLock(ULONG flags, ULONG* disposition, ULONG_PTR* cookie);

namespace Orn {
namespace {

using Function = std::function<Result()>;

constinit std::atomic<int32_t> gLiveCount = 0;

/// Set by a `Thread` that is destroyed on its own thread, which then frees the function once it has returned.
thread_local bool tFunctionOrphaned = false;

DWORD WINAPI ThreadProc(void* argument) noexcept {
    auto* const function = static_cast<Function*>(argument);
    const auto result = static_cast<DWORD>((*function)());
    if (tFunctionOrphaned)
        delete function;
    return result;
}

/// Runs at exit after all the program's own clean-up. When the process ends, the system ends every other thread
/// wherever it is and then lets each library clean up, which frees memory. A thread ended inside a heap leaves that
/// heap's lock taken, or its hand-over to a waiter half done, and the clean-up then waits or spins for ever. From here
/// on this thread holds the heaps, so that the others can only wait for them, and it never hands them on. The loader's
/// lock comes first, because an ending thread holds it while it frees what it had.
void HoldTheHeapsUntilTheEnd() {
    ULONG_PTR cookie = 0;
    LdrLockLoaderLock(0, nullptr, &cookie);
    HeapLock(GetProcessHeap());
    HeapLock(reinterpret_cast<HANDLE>(_get_heap_handle()));
}

/// Only in the program, for a library that is unloaded must give everything back. Registered before any static object
/// is built, so that it runs after every one of them is destroyed.
struct HeldAtTheEnd {
    HeldAtTheEnd() {
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&HoldTheHeapsUntilTheEnd), &module);
        if (module == GetModuleHandleW(nullptr))
            std::atexit(HoldTheHeapsUntilTheEnd);
    }
} gHeldAtTheEnd [[gnu::init_priority(101)]];

} // namespace

Thread::Thread(Function function) : mFunction(std::make_unique<Function>(std::move(function))) {
    DWORD id = 0;
    mHandle = CreateThread(nullptr, 0, ThreadProc, mFunction.get(), CREATE_SUSPENDED, &id);
    if (mHandle)
        mId = id;
    ++gLiveCount;
}

Thread::~Thread() {
    if (mHandle) {
        if (IsCurrent()) {
            tFunctionOrphaned = true;
            static_cast<void>(mFunction.release()); // Still running; ThreadProc frees it.
        } else if (!Wait(kStopTimeoutMs)) {
            TerminateThread(mHandle, static_cast<DWORD>(kFailure));
            // The ending is not complete when the call returns, and the function must outlast it.
            WaitForSingleObject(mHandle, INFINITE);
        }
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
