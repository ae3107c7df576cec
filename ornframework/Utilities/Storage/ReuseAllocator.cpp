#include "ornframework/Utilities/Storage/ReuseAllocator.h"

#include "ornframework/Threading/SpinLock.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

namespace Orn::Detail {
namespace {

/// Lies in front of the storage of every block, pooled or not.
struct alignas(BlockRecycler::kAlignment) Header {
    bool pooled;
    Header* nextFree = nullptr;
};

Header* MakeBlock(size_t size, bool pooled) {
    void* const block = size <= SIZE_MAX - sizeof(Header) ? std::malloc(sizeof(Header) + size) : nullptr;
    if (!block)
        throw std::bad_alloc();
    return new (block) Header{pooled};
}

} // namespace

class BlockRecycler::Pool {
public:
    Pool(uint32_t step, ThreadSafety safety) : mStep(step) {
        if (safety == ThreadSafety::Locked)
            mLock.emplace();
    }

    ~Pool() {
        for (Header* const block : mBlocks)
            std::free(block);
    }

    Header* Take(size_t size) {
        const auto guard = Lock();
        if (mFirstFree)
            return std::exchange(mFirstFree, mFirstFree->nextFree);
        // Room first, so that a block once made is always listed. Doubling keeps a burst of objects linear.
        if (mBlocks.size() == mBlocks.capacity())
            mBlocks.reserve(std::max<size_t>(2 * mBlocks.size(), mStep));
        return mBlocks.emplace_back(MakeBlock(size, /*pooled=*/true));
    }

    // The free list runs through the blocks themselves, so giving one back needs no memory.
    void GiveBack(Header* block) {
        const auto guard = Lock();
        block->nextFree = std::exchange(mFirstFree, block);
    }

private:
    std::optional<SpinLockGuard> Lock() {
        return mLock ? std::optional<SpinLockGuard>(std::in_place, *mLock) : std::nullopt;
    }

    const uint32_t mStep;
    std::optional<SpinLock> mLock;
    std::vector<Header*> mBlocks;
    Header* mFirstFree = nullptr;
};

BlockRecycler::BlockRecycler(size_t objectSize, uint32_t step, ThreadSafety safety)
    : mObjectSize(objectSize), mPool(std::make_unique<Pool>(step, safety)) {}

BlockRecycler::~BlockRecycler() = default;

void* BlockRecycler::Allocate(size_t size) {
    Header* const block = size == mObjectSize ? mPool->Take(size) : MakeBlock(size, /*pooled=*/false);
    return block + 1;
}

void BlockRecycler::Free(void* storage) noexcept {
    Header* const block = static_cast<Header*>(storage) - 1;
    if (block->pooled)
        mPool->GiveBack(block);
    else
        std::free(block);
}

} // namespace Orn::Detail
