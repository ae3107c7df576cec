#include "ornframework/Utilities/Storage/ReuseAllocator.h"

#include "ornframework/ObjectBase/RCPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Orn::Testing {
namespace {

struct LSample : virtual LRefCountedObject, Recycled<LSample, 4> {
    double value = 0;
};

struct LLargerSample : LSample {
    double more[8]{};
};

struct LRecycledSample : LSample, Recycled<LRecycledSample, 32> {
    using Recycled<LRecycledSample, 32>::operator new, Recycled<LRecycledSample, 32>::operator delete;
    double more = 0;
};

template <class T> uintptr_t AddressOfANew() {
    return reinterpret_cast<uintptr_t>(MakeRC<T>().Get());
}

TEST(ReuseAllocator, HandsBlocksOutAgainLastFreedFirst) {
    ReuseAllocator<double, 1> allocator;
    void* const first = allocator.Allocate(sizeof(double));
    void* const second = allocator.Allocate(sizeof(double));
    void* const otherSize = allocator.Allocate(100);
    for (void* const storage : {first, second, otherSize}) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(storage) % alignof(double), 0u);
        allocator.Free(storage);
    }
    EXPECT_EQ(allocator.Allocate(sizeof(double)), second);
    EXPECT_EQ(allocator.Allocate(sizeof(double)), first);
    EXPECT_THROW(allocator.Allocate(SIZE_MAX), std::bad_alloc);
}

TEST(ReuseAllocator, EachRecycledClassKeepsToItsOwnBlocks) {
    const uintptr_t base = AddressOfANew<LSample>();
    const uintptr_t derived = AddressOfANew<LRecycledSample>();
    EXPECT_NE(derived, base);
    EXPECT_NE(AddressOfANew<LLargerSample>(), base);
    EXPECT_EQ(AddressOfANew<LSample>(), base);
    EXPECT_EQ(AddressOfANew<LRecycledSample>(), derived);
}

TEST(ReuseAllocator, LockedNeverGivesOneBlockToTwoThreads) {
    ReuseAllocator<int, 1> allocator(ThreadSafety::Locked);
    std::atomic<int> clashes = 0;
    const auto churn = [&](int id) {
        for (int round = 0; round < 20000; ++round) {
            auto* const owner = new (allocator.Allocate(sizeof(int))) std::atomic<int>(id);
            allocator.Free(allocator.Allocate(sizeof(int)));
            clashes += *owner != id;
            allocator.Free(owner);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int id = 0; id < 4; ++id)
            threads.emplace_back(churn, id);
    }
    EXPECT_EQ(clashes, 0);
}

} // namespace
} // namespace Orn::Testing
