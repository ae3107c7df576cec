#include "ornframework/Utilities/Storage/Allocator.h"

#include <cstdlib>

namespace Orn {

void* SystemAllocator::Allocate(size_t size) {
    return std::malloc(size);
}

void* SystemAllocator::AllocateZeroed(size_t count, size_t itemSize) {
    return std::calloc(count, itemSize);
}

void* SystemAllocator::Reallocate(void* block, size_t size) {
    return std::realloc(block, size);
}

void SystemAllocator::Free(void* block) {
    std::free(block);
}

IAllocator* GetSystemAllocator() {
    static constinit SystemAllocator allocator;
    return &allocator;
}

} // namespace Orn
