#pragma once

#include "ornframework/ObjectBase/NoDestructor.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orn {

enum class ThreadSafety {
    SingleThreaded,
    Locked, ///< Any thread.
};

namespace Detail {

/// The work of `ReuseAllocator`, which is the same for every class.
class BlockRecycler {
public:
    /// What the C heap gives, and so what every block has.
    static constexpr size_t kAlignment = 2 * sizeof(void*);

    BlockRecycler(const BlockRecycler&) = delete;
    BlockRecycler& operator=(const BlockRecycler&) = delete;

    /// The block freed last, if there is one. Any other size than the class's comes from the heap.
    /// Throws `std::bad_alloc`.
    void* Allocate(size_t size);
    /// Takes back what `Allocate` gave.
    void Free(void* storage) noexcept;

protected:
    BlockRecycler(size_t objectSize, uint32_t step, ThreadSafety safety);
    /// Objects still in the blocks are not destroyed.
    ~BlockRecycler();

private:
    class Pool;

    const size_t mObjectSize;
    const std::unique_ptr<Pool> mPool;
};

} // namespace Detail

/// Recycles the storage of `T` objects, so that a steady flow of them makes no heap call. It keeps as many blocks
/// as were ever in use at once, until it is destroyed; its list of them grows by `Step` or more.
template <class T, uint32_t Step> class ReuseAllocator : public Detail::BlockRecycler {
    static_assert(Step > 0);

public:
    explicit ReuseAllocator(ThreadSafety safety = ThreadSafety::SingleThreaded)
        : BlockRecycler(sizeof(T), Step, safety) {
        static_assert(alignof(T) <= kAlignment);
    }
};

/// As a public base of `T`, makes `new` and `delete` of it use one process-wide `ReuseAllocator`.
/// A recycled class that derives from another must say which of the two it means:
///
///     using Recycled<LDerived, 32>::operator new, Recycled<LDerived, 32>::operator delete;
template <class T, uint32_t Step, ThreadSafety Safety = ThreadSafety::SingleThreaded> class Recycled {
public:
    static void* operator new(size_t size) { return GetAllocator().Allocate(size); }
    static void operator delete(void* storage) noexcept { GetAllocator().Free(storage); }

private:
    static Detail::BlockRecycler& GetAllocator() {
        static NoDestructor<ReuseAllocator<T, Step>> allocator(Safety);
        return *allocator;
    }
};

} // namespace Orn
