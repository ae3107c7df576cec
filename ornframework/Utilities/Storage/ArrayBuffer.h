#pragma once

#include "ornframework/Utilities/Storage/ArrayInterfaces.h"
#include "ornframework/Utilities/Storage/Buffer.h"
#include "ornframework/Utilities/Storage/PackedItems.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <span>

namespace Orn {

namespace Detail {

/// A `Heap` buffer that holds no block while its contents fit into `InlineSize` bytes of its own.
template <uint32_t InlineSize, size_t Alignment, class Heap> class InlineBuffer : public Heap {
public:
    Result SetSize(uint32_t size) override {
        if (size <= InlineSize) {
            if (IsOnHeap())
                std::memcpy(mInline, Heap::GetBytes().data(), size);
            return SetCapacity(size);
        }
        const Result result = Heap::SetSize(size);
        if (Succeeded(result)) {
            std::memcpy(Heap::GetBytes().data(), mInline, mInlineSize);
            mInlineSize = 0;
        }
        return result;
    }

    Result SetCapacity(uint32_t size) override {
        const bool fits = size <= InlineSize;
        const Result result = Heap::SetCapacity(fits ? 0 : size);
        if (Failed(result))
            return result;
        mInlineSize = fits ? size : 0;
        return static_cast<Result>(size);
    }

protected:
    std::span<std::byte> GetBytes() const override {
        return IsOnHeap() ? Heap::GetBytes() : std::span(const_cast<std::byte*>(mInline), mInlineSize);
    }

private:
    bool IsOnHeap() const { return !Heap::GetBytes().empty(); }

    uint32_t mInlineSize = 0;
    alignas(Alignment) std::byte mInline[InlineSize]{};
};

/// The array operations of `ArrayBuffer` and `ArrayBufferM`, over either kind of storage.
template <class T, class Storage> class PlainArray : public IArray<T>, public Storage {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    PlainArray() = default;
    PlainArray(std::initializer_list<T> items) : PlainArray(std::span(items.begin(), items.size())) {}
    explicit PlainArray(std::span<const T> items) {
        if (Failed(Packed().Resize(items.size())))
            throw std::bad_alloc();
        if (!items.empty())
            std::memcpy(GetData(), items.data(), items.size_bytes());
    }

    using IArray<T>::GetData;

    uint32_t GetCount() const final { return this->GetSize() / kItemSize; }
    T* GetData() final { return this->template GetDataAs<T>(); }

    /// As `SetCount`, but new items are not cleared.
    Result Resize(uint32_t count) { return Packed().Resize(count); }
    Result SetCount(uint32_t count) final { return Packed().SetCount(count); }
    Result InsertSpace(uint32_t index, uint32_t count) final { return Packed().InsertSpace(index, count); }
    Result RemoveItems(uint32_t index, uint32_t count) final { return Packed().Remove(index, count); }

    Result RemoveItem(uint32_t index, T& removed) final {
        return index < GetCount() ? IArray<T>::RemoveItem(index, removed) : kInvalidArgument;
    }

private:
    static constexpr uint32_t kItemSize = sizeof(T);

    PackedItems Packed() { return {*this, kItemSize}; }
};

template <class T, uint32_t Granule, uint32_t Slack, AllocatorSource GetAllocator>
using BufferOf = BufferT<Granule * sizeof(T), Slack * sizeof(T), GetAllocator>;

} // namespace Detail

/// An array of plain values that is also the `IBuffer` holding them. It grows in steps of `Granule` items
/// and keeps up to `Slack` spare ones. New items are zero bytes, `GetAt` is unchecked, and `Add` and
/// `InsertItem` answer the new count instead of the index.
template <class T, uint32_t Granule = 1, uint32_t Slack = 0, AllocatorSource GetAllocator = &GetSystemAllocator>
class ArrayBuffer : public Detail::PlainArray<T, Detail::BufferOf<T, Granule, Slack, GetAllocator>> {
public:
    using ArrayBuffer::PlainArray::PlainArray;
};

/// An `ArrayBuffer` that keeps up to `InlineCount` items inside the object.
template <class T, uint32_t InlineCount, uint32_t Granule = 1, uint32_t Slack = 0,
          AllocatorSource GetAllocator = &GetSystemAllocator>
class ArrayBufferM
    : public Detail::PlainArray<T, Detail::InlineBuffer<InlineCount * sizeof(T), alignof(T),
                                                        Detail::BufferOf<T, Granule, Slack, GetAllocator>>> {
public:
    using ArrayBufferM::PlainArray::PlainArray;
};

} // namespace Orn
