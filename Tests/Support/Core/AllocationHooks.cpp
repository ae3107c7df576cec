// The one redirection of the program's allocators, which both refuses allocations and counts them.

#include "Tests/Support/Core/AllocationMeter.h"
#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/ImportHook.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace Orn::Testing {
namespace {

using Malloc = void*(__cdecl*)(size_t);
using Calloc = void*(__cdecl*)(size_t, size_t);
using Realloc = void*(__cdecl*)(void*, size_t);
using Free = void(__cdecl*)(void*);
using BlockSize = size_t(__cdecl*)(void*);

template <class Function> Function Export(const char* name) {
    // Through an address of no type, since the signatures differ.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), name)));
}

// The program imports these from the C library; `operator new` and `operator delete` call them too.
const Malloc sMalloc = Export<Malloc>("malloc");
const Calloc sCalloc = Export<Calloc>("calloc");
const Realloc sRealloc = Export<Realloc>("realloc");
const Free sFree = Export<Free>("free");
const BlockSize sBlockSize = Export<BlockSize>("_msize");

// ---- Refusing ----

struct Refusal {
    /// 0, which names no thread, while nothing is refused. Every thread reads it.
    std::atomic<DWORD> thread = 0;
    uint64_t made = 0;
    uint64_t first = 0;
    uint64_t last = 0;
    bool hasRefused = false;
};

Refusal sRefusal;

bool Refuses() {
    if (sRefusal.thread.load(std::memory_order_relaxed) != GetCurrentThreadId())
        return false;
    const uint64_t made = sRefusal.made++;
    if (made < sRefusal.first || made > sRefusal.last)
        return false;
    sRefusal.hasRefused = true;
    return true;
}

void Refuse(uint64_t first, uint64_t last) {
    sRefusal.made = 0;
    sRefusal.first = first;
    sRefusal.last = last;
    sRefusal.hasRefused = false;
    sRefusal.thread = GetCurrentThreadId();
}

// ---- Counting ----

/// The blocks made while a meter counts, by address, with the bytes that each counts for. Its room comes from the
/// system directly, since an allocation here would come back through the hook. Open addressing with linear probing.
class BlockTable {
public:
    void Clear() {
        if (mSlots)
            std::memset(mSlots, 0, mCapacity * sizeof(Slot));
        mCount = 0;
    }

    void Insert(const void* block, uint64_t bytes) {
        if (2 * (mCount + 1) > mCapacity)
            Grow();
        Slot* slot = &mSlots[IndexOf(block)];
        while (slot->block)
            slot = Next(slot);
        *slot = {block, bytes};
        ++mCount;
    }

    /// Removes the block, and answers what it counted for; nothing for a block that is not here.
    std::optional<uint64_t> Take(const void* block) {
        if (!mSlots || !block)
            return std::nullopt;
        Slot* slot = &mSlots[IndexOf(block)];
        while (slot->block != block) {
            if (!slot->block)
                return std::nullopt;
            slot = Next(slot);
        }
        const uint64_t bytes = slot->bytes;
        Close(slot);
        --mCount;
        return bytes;
    }

private:
    struct Slot {
        const void* block;
        uint64_t bytes;
    };

    static constexpr size_t kFirstCapacity = size_t{1} << 16;

    size_t IndexOf(const void* block) const {
        const uint64_t mixed = (reinterpret_cast<uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15u;
        return static_cast<size_t>(mixed >> 32) & (mCapacity - 1);
    }

    Slot* Next(Slot* slot) const { return slot + 1 == mSlots + mCapacity ? mSlots : slot + 1; }

    /// Moves back each later block of the run that would no longer be found past the hole.
    void Close(Slot* hole) {
        for (Slot* slot = Next(hole); slot->block; slot = Next(slot)) {
            const size_t home = IndexOf(slot->block);
            const size_t holeIndex = static_cast<size_t>(hole - mSlots);
            const size_t slotIndex = static_cast<size_t>(slot - mSlots);
            const bool homeIsBetween =
                holeIndex <= slotIndex ? home > holeIndex && home <= slotIndex : home > holeIndex || home <= slotIndex;
            if (!homeIsBetween) {
                *hole = *slot;
                hole = slot;
            }
        }
        *hole = {};
    }

    void Grow() {
        Slot* const old = mSlots;
        const size_t oldCapacity = mCapacity;
        mCapacity = old ? 2 * oldCapacity : kFirstCapacity;
        mSlots = static_cast<Slot*>(VirtualAlloc(nullptr, mCapacity * sizeof(Slot), MEM_COMMIT, PAGE_READWRITE));
        if (!mSlots) {
            // A measure that lost a block would be wrong without saying so.
            std::abort();
        }
        mCount = 0;
        for (size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].block)
                Insert(old[i].block, old[i].bytes);
        }
        if (old)
            VirtualFree(old, 0, MEM_RELEASE);
    }

    Slot* mSlots = nullptr;
    size_t mCapacity = 0;
    size_t mCount = 0;
};

/// Taken around every change of the count; a critical section could allocate when it is first contended.
class SpinGuard {
public:
    explicit SpinGuard(std::atomic_flag& flag) : mFlag(flag) {
        while (mFlag.test_and_set(std::memory_order_acquire))
            YieldProcessor();
    }
    SpinGuard(const SpinGuard&) = delete;
    SpinGuard& operator=(const SpinGuard&) = delete;
    ~SpinGuard() { mFlag.clear(std::memory_order_release); }

private:
    std::atomic_flag& mFlag;
};

/// Every thread names this one while a meter counts them all.
constexpr DWORD kEveryThread = 0;

struct Count {
    std::atomic<bool> isCounting = false;
    DWORD thread = kEveryThread;
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    BlockTable blocks;
    uint64_t live = 0;
    uint64_t peak = 0;
};

Count sCount;

bool IsCounted() {
    return sCount.isCounting.load(std::memory_order_acquire) &&
           (sCount.thread == kEveryThread || sCount.thread == GetCurrentThreadId());
}

void Add(const void* block, uint64_t bytes) {
    sCount.blocks.Insert(block, bytes);
    sCount.live += bytes;
    sCount.peak = std::max(sCount.peak, sCount.live);
}

void Forget(const void* block) {
    if (const std::optional<uint64_t> bytes = sCount.blocks.Take(block))
        sCount.live -= *bytes;
}

void NoteMade(const void* block, uint64_t bytes) {
    if (block && IsCounted()) {
        const SpinGuard guard(sCount.lock);
        Add(block, bytes);
    }
}

// ---- The hooks ----

void* __cdecl HookedMalloc(size_t size) {
    if (Refuses())
        return nullptr;
    void* const block = sMalloc(size);
    NoteMade(block, size);
    return block;
}

void* __cdecl HookedCalloc(size_t count, size_t size) {
    if (Refuses())
        return nullptr;
    void* const block = sCalloc(count, size);
    NoteMade(block, uint64_t{count} * size);
    return block;
}

// Forgotten before it goes, since another thread may be given the same address at once.
void __cdecl HookedFree(void* block) {
    if (block && sCount.isCounting.load(std::memory_order_acquire)) {
        const SpinGuard guard(sCount.lock);
        Forget(block);
    }
    sFree(block);
}

// A size of 0 frees the block, which is no allocation. A block made before the count counts for what it gains.
void* __cdecl HookedRealloc(void* block, size_t size) {
    if (size == 0) {
        if (block && sCount.isCounting.load(std::memory_order_acquire)) {
            const SpinGuard guard(sCount.lock);
            Forget(block);
        }
        return sRealloc(block, size);
    }
    if (Refuses())
        return nullptr;
    if (!sCount.isCounting.load(std::memory_order_acquire))
        return sRealloc(block, size);

    const SpinGuard guard(sCount.lock);
    const uint64_t before = block ? sBlockSize(block) : 0;
    const std::optional<uint64_t> counted = sCount.blocks.Take(block);
    if (counted)
        sCount.live -= *counted;
    void* const moved = sRealloc(block, size);
    if (!moved) {
        if (counted)
            Add(block, *counted);
        return nullptr;
    }
    if (counted || IsCounted())
        Add(moved, counted || !block ? uint64_t{size} : (size > before ? size - before : 0));
    return moved;
}

/// Leads the program's calls of the allocators to the hooks, which pass on every call while nothing is refused or
/// counted. Once, since changing the import table takes system calls that would slow a test of many runs.
///
/// An exception whose object finds no room is made in a reserve, under a lock that is set up with an allocation of
/// its own the first time. Were that allocation refused, raising the exception for it would recurse until the stack
/// ran out. So the reserve is used once here, while only the object is refused.
void Install() {
    static const bool isInstalled = [] {
        RedirectImport(reinterpret_cast<const void*>(sMalloc), reinterpret_cast<const void*>(&HookedMalloc));
        RedirectImport(reinterpret_cast<const void*>(sCalloc), reinterpret_cast<const void*>(&HookedCalloc));
        RedirectImport(reinterpret_cast<const void*>(sRealloc), reinterpret_cast<const void*>(&HookedRealloc));
        RedirectImport(reinterpret_cast<const void*>(sFree), reinterpret_cast<const void*>(&HookedFree));
        Refuse(0, 0);
        try {
            throw std::bad_alloc();
        } catch (const std::bad_alloc&) {
        }
        sRefusal.thread = 0;
        return true;
    }();
    (void)isInstalled;
}

} // namespace

FailingAllocations::FailingAllocations(uint64_t first, uint64_t count) {
    Install();
    Refuse(first, count == kEveryLater ? UINT64_MAX : first + count - 1);
}

FailingAllocations::~FailingAllocations() {
    sRefusal.thread = 0;
}

bool FailingAllocations::HasRefused() const {
    return sRefusal.hasRefused;
}

AllocationMeter::AllocationMeter(Threads threads) {
    Install();
    const SpinGuard guard(sCount.lock);
    sCount.blocks.Clear();
    sCount.live = 0;
    sCount.peak = 0;
    sCount.thread = threads == Threads::Every ? kEveryThread : GetCurrentThreadId();
    sCount.isCounting.store(true, std::memory_order_release);
}

AllocationMeter::~AllocationMeter() {
    sCount.isCounting.store(false, std::memory_order_release);
}

uint64_t AllocationMeter::GetLiveBytes() const {
    const SpinGuard guard(sCount.lock);
    return sCount.live;
}

uint64_t AllocationMeter::GetPeakBytes() const {
    const SpinGuard guard(sCount.lock);
    return sCount.peak;
}

} // namespace Orn::Testing
