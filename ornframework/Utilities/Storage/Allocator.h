#pragma once

#include <cstddef>

namespace Orn {

/// A source of raw memory. A request that cannot be met answers null.
class IAllocator {
public:
    virtual void* Allocate(size_t size) = 0;
    virtual void* AllocateZeroed(size_t count, size_t itemSize) = 0;
    /// `block` may be null. It stays valid when the answer is null.
    virtual void* Reallocate(void* block, size_t size) = 0;
    /// `block` may be null.
    virtual void Free(void* block) = 0;

protected:
    ~IAllocator() = default;
};

/// The C heap. Any thread.
class SystemAllocator final : public IAllocator {
public:
    void* Allocate(size_t size) override;
    void* AllocateZeroed(size_t count, size_t itemSize) override;
    void* Reallocate(void* block, size_t size) override;
    void Free(void* block) override;
};

/// Usable before `main` and after it.
IAllocator* GetSystemAllocator();

/// How a container's type names its allocator.
using AllocatorSource = IAllocator* (*)();

} // namespace Orn
