#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/ObjectBase/RefCountedObject.h"
#include "ornframework/ObjectBase/Result.h"
#include "ornframework/Utilities/Storage/Allocator.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Orn {

/// A resizable run of bytes. Sizes, offsets and capacities count bytes. No buffer has a lock.
class IBuffer {
public:
    /// As the count of a fill: everything from the offset on.
    static constexpr int32_t kToEnd = -1;

    uint32_t GetSize() const { return static_cast<uint32_t>(GetBytes().size()); }
    virtual uint32_t GetCapacity() const = 0;

    /// Keeps the contents and does not clear what it adds.
    /// Answers the size, or `kOutOfMemory` with nothing changed.
    virtual Result SetSize(uint32_t size) = 0;
    /// As `SetSize`, but the contents are not kept and neither is any slack; 0 frees the block.
    virtual Result SetCapacity(uint32_t size) = 0;

    /// `kInvalidArgument`, with nothing written, when the range passes the size.
    Result Fill(uint8_t value, uint32_t offset = 0, int32_t count = kToEnd);
    /// As `Fill`; `count` is in 16-bit units, `offset` still in bytes.
    Result FillWide(uint16_t value, uint32_t offset = 0, int32_t count = kToEnd);

    /// Null while nothing is allocated. Not virtual, so that an array can give the name a typed result.
    void* GetData() { return GetBytes().data(); }
    const void* GetData() const { return GetBytes().data(); }

    template <class T> T* GetDataAs() { return static_cast<T*>(GetData()); }
    template <class T> const T* GetDataAs() const { return static_cast<const T*>(GetData()); }

protected:
    ~IBuffer() = default;

    virtual std::span<std::byte> GetBytes() const = 0;
};

/// When a buffer's block is replaced, and by what.
struct BufferPolicy {
    uint32_t granule; ///< A new capacity is a multiple of this.
    uint32_t slack;   ///< A block is kept while no more than this (or less than a granule) is spare.
    AllocatorSource getAllocator;
};

/// The one implementation behind every `BufferT`. Construction and copying throw `std::bad_alloc`.
class HeapBuffer : public virtual IBuffer {
public:
    HeapBuffer(const HeapBuffer& other);
    HeapBuffer(HeapBuffer&& other) noexcept;
    virtual ~HeapBuffer();

    uint32_t GetCapacity() const override { return mCapacity; }
    Result SetSize(uint32_t size) override;
    Result SetCapacity(uint32_t size) override;

protected:
    HeapBuffer(const BufferPolicy& policy, uint32_t size, uint32_t reserve, bool zeroFill);

    // Protected, because a block must not pass between buffers of different policies.
    HeapBuffer& operator=(const HeapBuffer& other);
    HeapBuffer& operator=(HeapBuffer&& other) noexcept;

    std::span<std::byte> GetBytes() const override { return {mData, mSize}; }

private:
    explicit HeapBuffer(const BufferPolicy& policy) noexcept : mPolicy(&policy) {}

    bool BlockSuits(uint32_t size) const;
    uint32_t RoundToGranule(uint32_t size) const;
    bool MoveToBlock(uint32_t capacity);
    void FreeBlock() noexcept;

    const BufferPolicy* mPolicy;
    std::byte* mData = nullptr;
    uint32_t mSize = 0;
    uint32_t mCapacity = 0;
};

/// A buffer that grows in steps of `Granule` bytes and keeps up to `Slack` spare bytes before it shrinks.
template <uint32_t Granule = 1, uint32_t Slack = 0, AllocatorSource GetAllocator = &GetSystemAllocator>
class BufferT : public HeapBuffer {
    static_assert(Granule > 0);

public:
    BufferT() : BufferT(0) {}
    /// A `reserve` beyond the slack is given back at once.
    explicit BufferT(uint32_t size, uint32_t reserve = 0, bool zeroFill = true)
        : HeapBuffer(kPolicy, size, reserve, zeroFill) {}

private:
    static constexpr BufferPolicy kPolicy{Granule, Slack, GetAllocator};
};

/// A counted buffer. While it is shared nobody writes into it: a writer takes a copy first.
class LIBuffer : public virtual IBuffer, public virtual LRefCountedObject {
public:
    /// A new buffer of the same type and of `size` bytes: this one's from `offset` on, then zeros.
    virtual RCPtr<LIBuffer> CreateSizedCopy(uint32_t size, uint32_t offset = 0) const = 0;
    RCPtr<LRefCountedObject> CreateCopy() const override;

protected:
    /// Copies the bytes from `offset` on to the start of `target`, as far as both reach.
    void CopyBytesTo(IBuffer& target, uint32_t offset) const;
};

template <uint32_t Granule = 1, uint32_t Slack = 0, AllocatorSource GetAllocator = &GetSystemAllocator>
class LBufferT final : public BufferT<Granule, Slack, GetAllocator>, public LIBuffer {
public:
    using BufferT<Granule, Slack, GetAllocator>::BufferT;

    /// Throws `std::bad_alloc`.
    static RCPtr<LIBuffer> Create(uint32_t size, uint32_t reserve = 0, bool zeroFill = true) {
        return MakeRC<LBufferT>(size, reserve, zeroFill);
    }

    RCPtr<LIBuffer> CreateSizedCopy(uint32_t size, uint32_t offset = 0) const override {
        RCPtr<LIBuffer> copy = Create(size);
        CopyBytesTo(*copy, offset);
        return copy;
    }
};

} // namespace Orn
