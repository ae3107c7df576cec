#pragma once

#include "ornframework/Utilities/Geometry/Rect.h"

#include <cstddef>

namespace Orn {

/// Storage for the list nodes of all regions, so that painting seldom needs the heap. Any thread.
class RegionNodePool {
public:
    /// Nodes beyond this many come from the heap and return to it.
    static constexpr size_t kSlotCount = 512;
    static constexpr size_t kNodeSize = sizeof(void*) + sizeof(EdgeRect);

    struct Usage {
        size_t liveCount = 0;
        size_t highestLiveCount = 0;
    };

    /// Adapts the pool to a standard list, which asks for one node at a time.
    template <class T> struct Allocator {
        using value_type = T;

        Allocator() = default;
        template <class U> Allocator(const Allocator<U>&) noexcept {}

        T* allocate(size_t) {
            static_assert(sizeof(T) <= kNodeSize && alignof(T) <= alignof(void*));
            return static_cast<T*>(Allocate());
        }
        void deallocate(T* node, size_t) noexcept { Free(node); }

        friend bool operator==(const Allocator&, const Allocator&) = default;
    };

    static void* Allocate();
    static void Free(void* node) noexcept;
    static Usage GetUsage();
};

} // namespace Orn
