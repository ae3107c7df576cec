#pragma once

#include <cstdint>

namespace Orn::Testing {

/// Counts the bytes that the program's own `malloc`, `calloc`, `realloc` and `operator new` give out while it lives,
/// less those that are given back meanwhile, and the most that were out at once. A block made before it began counts
/// only for what a `realloc` adds to it. What a library allocates through its own imports, or the system in its own
/// heaps (GDI+ pixels, Wine's windows), is not seen. One at a time; it shares its hook with `FailingAllocations`.
class [[nodiscard]] AllocationMeter {
public:
    enum class Threads {
        /// The allocations of the thread that makes it. A block is given back on any thread.
        This,
        /// Those of every thread, for a route that hands its work from thread to thread.
        Every,
    };

    explicit AllocationMeter(Threads threads = Threads::This);
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;
    ~AllocationMeter();

    uint64_t GetLiveBytes() const;
    uint64_t GetPeakBytes() const;
};

} // namespace Orn::Testing
