#include "Tests/Support/Core/FailingAllocations.h"

#include "Tests/Support/Core/ImportHook.h"

#include <atomic>
#include <new>
#include <utility>

namespace Orn::Testing {
namespace {

using Malloc = void*(__cdecl*)(size_t);
using Calloc = void*(__cdecl*)(size_t, size_t);
using Realloc = void*(__cdecl*)(void*, size_t);

template <class Function> Function Export(const char* name) {
    // Through an address of no type, since the signatures differ.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), name)));
}

// The program imports these from the C library; `operator new` calls them too.
const Malloc sMalloc = Export<Malloc>("malloc");
const Calloc sCalloc = Export<Calloc>("calloc");
const Realloc sRealloc = Export<Realloc>("realloc");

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

void* __cdecl RefusingMalloc(size_t size) {
    return Refuses() ? nullptr : sMalloc(size);
}

void* __cdecl RefusingCalloc(size_t count, size_t size) {
    return Refuses() ? nullptr : sCalloc(count, size);
}

// A size of 0 frees the block, which is no allocation.
void* __cdecl RefusingRealloc(void* block, size_t size) {
    return size > 0 && Refuses() ? nullptr : sRealloc(block, size);
}

void Refuse(uint64_t first, uint64_t last) {
    sRefusal.made = 0;
    sRefusal.first = first;
    sRefusal.last = last;
    sRefusal.hasRefused = false;
    sRefusal.thread = GetCurrentThreadId();
}

/// Leads the program's calls of the allocators to the refusing ones, which pass on every call while nothing is
/// refused. Once, since changing the import table takes system calls that would slow a test of many runs.
///
/// An exception whose object finds no room is made in a reserve, under a lock that is set up with an allocation of
/// its own the first time. Were that allocation refused, raising the exception for it would recurse until the stack
/// ran out. So the reserve is used once here, while only the object is refused.
void Install() {
    static const bool isInstalled = [] {
        RedirectImport(reinterpret_cast<const void*>(sMalloc), reinterpret_cast<const void*>(&RefusingMalloc));
        RedirectImport(reinterpret_cast<const void*>(sCalloc), reinterpret_cast<const void*>(&RefusingCalloc));
        RedirectImport(reinterpret_cast<const void*>(sRealloc), reinterpret_cast<const void*>(&RefusingRealloc));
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

} // namespace Orn::Testing
