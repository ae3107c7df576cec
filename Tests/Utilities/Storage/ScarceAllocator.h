#pragma once

#include "ornframework/Utilities/Storage/Allocator.h"

namespace Orn::Testing {

/// A heap that has no block larger than `kLimit`.
class ScarceAllocator final : public IAllocator {
public:
    static constexpr size_t kLimit = 64;

    static IAllocator* Get() {
        static ScarceAllocator allocator;
        return &allocator;
    }

    void* Allocate(size_t size) override { return Reallocate(nullptr, size); }
    void* AllocateZeroed(size_t count, size_t itemSize) override {
        return count * itemSize > kLimit ? nullptr : mHeap.AllocateZeroed(count, itemSize);
    }
    void* Reallocate(void* block, size_t size) override {
        return size > kLimit ? nullptr : mHeap.Reallocate(block, size);
    }
    void Free(void* block) override { mHeap.Free(block); }

private:
    SystemAllocator mHeap;
};

} // namespace Orn::Testing
