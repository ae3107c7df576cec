#pragma once

#include <cstdint>

namespace Orn::Testing {

/// Refuses allocations of the thread that makes it, for as long as it lives: `malloc`, `calloc` and `realloc` answer
/// null, so a variant finds no room and `operator new` raises `std::bad_alloc`. Other threads allocate as before.
/// One at a time. The first one leads the program's calls of those functions through a hook of its own, for good.
class [[nodiscard]] FailingAllocations {
public:
    static constexpr uint64_t kEveryLater = UINT64_MAX;

    /// Refuses `count` allocations from the one numbered `first` on, counting from 0.
    explicit FailingAllocations(uint64_t first, uint64_t count = kEveryLater);
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
    ~FailingAllocations();

    /// Whether an allocation has been refused.
    bool HasRefused() const;
};

} // namespace Orn::Testing
