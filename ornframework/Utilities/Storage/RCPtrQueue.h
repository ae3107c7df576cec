#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Threading/Mutex.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Orn {

namespace Detail {
[[noreturn]] void ThrowQueueIsEmpty(const std::type_info& item, int initialCapacity);
} // namespace Detail

/// A first-in, first-out ring of smart pointers. It starts with N slots and grows rather than drop or block.
template <class T, int N> class RCPtrQueue {
    static_assert(N > 0);

public:
    /// Every operation takes `lock`, which must outlive the queue. Null makes a queue for one thread.
    explicit RCPtrQueue(Mutex* lock = nullptr) : mLock(lock), mSlots(N) {}

    uint32_t GetCount() const {
        const auto guard = Guard();
        return mCount;
    }

    /// Answers kOk.
    Result Enqueue(RCPtr<T> item) {
        const auto guard = Guard();
        if (mCount == mSlots.size())
            Grow();
        mSlots[Wrap(mOldest + mCount)] = std::move(item);
        ++mCount;
        return kOk;
    }

    /// Raises a "Runtime Error" when the queue is empty.
    RCPtr<T> Dequeue() {
        const auto guard = Guard();
        if (mCount == 0)
            Detail::ThrowQueueIsEmpty(typeid(T), N);
        return TakeOldest();
    }

    /// Null when the queue is empty.
    RCPtr<T> TryDequeue() {
        const auto guard = Guard();
        return mCount == 0 ? nullptr : TakeOldest();
    }

private:
    std::optional<MutexGuard> Guard() const {
        return mLock ? std::optional<MutexGuard>(std::in_place, *mLock) : std::optional<MutexGuard>();
    }

    size_t Wrap(size_t index) const { return index < mSlots.size() ? index : index - mSlots.size(); }

    RCPtr<T> TakeOldest() {
        --mCount;
        return std::move(mSlots[std::exchange(mOldest, Wrap(mOldest + 1))]);
    }

    void Grow() {
        std::rotate(mSlots.begin(), mSlots.begin() + static_cast<ptrdiff_t>(mOldest), mSlots.end());
        mOldest = 0;
        mSlots.resize(2 * mSlots.size());
    }

    Mutex* const mLock;
    std::vector<RCPtr<T>> mSlots;
    size_t mOldest = 0;
    uint32_t mCount = 0;
};

} // namespace Orn
