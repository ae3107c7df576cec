#pragma once

#include <cstddef>

namespace Orn {

/// A re-entrant lock: the thread that holds it may take it again, and code relies on that (the engine asks
/// whether the device is online while it holds its own lock; a registry key opens itself under its lock). Each
/// take needs its own release. Take it through `MutexGuard`.
class Mutex {
public:
    Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    ~Mutex();

    void Lock();
    void Unlock();

private:
    /// A CRITICAL_SECTION, kept opaque so that this header does not need windows.h.
    alignas(void*) std::byte mSection[4 * sizeof(void*) + 8];
};

class [[nodiscard]] MutexGuard {
public:
    explicit MutexGuard(Mutex& mutex) : mMutex(mutex) { mMutex.Lock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;
    ~MutexGuard() { mMutex.Unlock(); }

private:
    Mutex& mMutex;
};

/// Guards the notification names and the notification pool, and nothing else.
Mutex& GlobalLock();

} // namespace Orn
