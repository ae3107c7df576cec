#include "ornframework/Utilities/Geometry/RegionNodePool.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/Threading/Mutex.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <utility>

namespace Orn {
namespace {

union Slot {
    Slot* nextFree;
    std::byte node[RegionNodePool::kNodeSize];
};

struct Pool {
    Pool() {
        for (Slot& slot : slots)
            GiveBack(&slot);
    }

    bool Owns(const void* node) const {
        return !std::less<const void*>()(node, slots.data()) && std::less_equal<const void*>()(node, &slots.back());
    }

    Slot* Take() { return std::exchange(firstFree, firstFree->nextFree); }
    void GiveBack(Slot* slot) { slot->nextFree = std::exchange(firstFree, slot); }

    Mutex lock;
    std::array<Slot, RegionNodePool::kSlotCount> slots{};
    Slot* firstFree = nullptr;
    RegionNodePool::Usage usage;
};

Pool& GetPool() {
    static NoDestructor<Pool> pool;
    return *pool;
}

} // namespace

void* RegionNodePool::Allocate() {
    Pool& pool = GetPool();
    const MutexGuard guard(pool.lock);
    void* const node = pool.firstFree ? pool.Take() : ::operator new(kNodeSize);
    pool.usage.highestLiveCount = std::max(pool.usage.highestLiveCount, ++pool.usage.liveCount);
    return node;
}

void RegionNodePool::Free(void* node) noexcept {
    Pool& pool = GetPool();
    const MutexGuard guard(pool.lock);
    if (pool.Owns(node))
        pool.GiveBack(static_cast<Slot*>(node));
    else
        ::operator delete(node);
    --pool.usage.liveCount;
}

RegionNodePool::Usage RegionNodePool::GetUsage() {
    Pool& pool = GetPool();
    const MutexGuard guard(pool.lock);
    return pool.usage;
}

} // namespace Orn
