#pragma once

#include "ornframework/ObjectBase/Result.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace Orn {

/// What `IndexOf` answers when there is no such item.
inline constexpr int32_t kNoIndex = -1;

template <class T> class IIterable;

/// Walks a collection forwards or backwards, and stops at the end. A change of the count invalidates it.
template <class Item> class ArrayIterator {
public:
    using value_type = std::remove_const_t<Item>;
    using difference_type = ptrdiff_t;

    ArrayIterator() = default;
    ArrayIterator(const IIterable<value_type>& collection, value_type* position, int32_t step)
        : mCollection(&collection), mPosition(position), mStep(step) {}

    // Only a writable collection hands out an iterator over writable items.
    Item& operator*() const { return const_cast<Item&>(mCollection->Get(mPosition)); }
    Item* operator->() const { return &**this; }

    ArrayIterator& operator+=(int32_t count) {
        mPosition = mCollection->Advance(mPosition, count * mStep);
        return *this;
    }
    ArrayIterator& operator++() { return *this += 1; }
    ArrayIterator operator++(int) { return std::exchange(*this, ++ArrayIterator(*this)); }

    bool operator==(const ArrayIterator& other) const { return mPosition == other.mPosition; }

private:
    const IIterable<value_type>* mCollection = nullptr;
    value_type* mPosition = nullptr;
    int32_t mStep = 1;
};

/// An ordered collection that can be read and walked. No collection has a lock.
template <class T> class IIterable {
public:
    using value_type = T;
    using Position = T*;
    using Iterator = ArrayIterator<T>;
    using ConstIterator = ArrayIterator<const T>;

    virtual uint32_t GetCount() const = 0;
    static constexpr uint32_t GetMaxCount() { return INT32_MAX; }
    bool IsEmpty() const { return GetCount() == 0; }

    Iterator Begin() { return {*this, GetFirstPosition(), 1}; }
    Iterator End() { return {*this, GetEndPosition(), 1}; }
    Iterator RBegin() { return {*this, GetLastPosition(), -1}; }
    Iterator REnd() { return {*this, GetREndPosition(), -1}; }
    ConstIterator Begin() const { return {*this, GetFirstPosition(), 1}; }
    ConstIterator End() const { return {*this, GetEndPosition(), 1}; }
    ConstIterator RBegin() const { return {*this, GetLastPosition(), -1}; }
    ConstIterator REnd() const { return {*this, GetREndPosition(), -1}; }

    Iterator begin() { return Begin(); }
    Iterator end() { return End(); }
    ConstIterator begin() const { return Begin(); }
    ConstIterator end() const { return End(); }

    virtual T& Get(Position position) = 0;
    const T& Get(Position position) const { return const_cast<IIterable*>(this)->Get(position); }

    /// Only `Array` checks the index.
    virtual T& GetAt(uint32_t index) { return *(Begin() += static_cast<int32_t>(index)); }
    const T& GetAt(uint32_t index) const { return const_cast<IIterable*>(this)->GetAt(index); }
    T& operator[](uint32_t index) { return GetAt(index); }
    const T& operator[](uint32_t index) const { return GetAt(index); }

    /// `kInvalidArgument` for a bad index. The elements are exchanged by copying, under their own rules: an
    /// unshareable object that a counted pointer holds is replaced by its copy.
    virtual Result Swap(uint32_t first, uint32_t second) {
        if (first >= GetCount() || second >= GetCount())
            return kInvalidArgument;
        if (first != second) {
            const T held = GetAt(first);
            GetAt(first) = GetAt(second);
            GetAt(second) = held;
        }
        return kOk;
    }

    /// `count` items on (or back), but no further than the end or the reverse end.
    virtual Position Advance(Position position, int32_t count) const = 0;
    /// All four are null while the collection is empty.
    virtual Position GetFirstPosition() const = 0;
    virtual Position GetEndPosition() const = 0;
    virtual Position GetLastPosition() const = 0;
    virtual Position GetREndPosition() const = 0;

protected:
    ~IIterable() = default;
};

template <class T> bool operator==(const IIterable<T>& left, const IIterable<T>& right) {
    if (left.GetCount() != right.GetCount())
        return false;
    auto other = right.Begin();
    for (const T& item : left)
        if (!(item == *other++))
            return false;
    return true;
}

/// A collection that can grow and shrink. Where an operation answers a count or an index, a negative
/// answer is a failure that changed nothing: `kInvalidArgument` for a bad range, or `kOutOfMemory`.
template <class T> class IIterableModifiable : public IIterable<T> {
public:
    /// New items are default values. Answers the count.
    virtual Result SetCount(uint32_t count) = 0;
    /// Opens `count` default items before `index`. Answers the count.
    virtual Result InsertSpace(uint32_t index, uint32_t count) = 0;
    /// Answers the count.
    virtual Result RemoveItems(uint32_t index, uint32_t count) = 0;

    /// `item` may be one of the collection's own. Answers the index; an `ArrayBuffer` answers the count.
    virtual Result InsertItem(uint32_t index, T item) {
        const Result result = InsertSpace(index, 1);
        if (Succeeded(result))
            this->GetAt(index) = std::move(item);
        return result;
    }

    /// Hands the item over to `removed`. Answers the count.
    virtual Result RemoveItem(uint32_t index, T& removed) {
        removed = std::move(this->GetAt(index));
        return RemoveItems(index, 1);
    }

    virtual Result RemoveLast(T& removed) { return RemoveItem(this->GetCount() - 1, removed); }

    /// `InsertItem` at the end.
    Result Add(T item) { return InsertItem(this->GetCount(), std::move(item)); }

    Result Clear() { return SetCount(0) == 0 ? kOk : kFailure; }

    /// `other` may be this collection. Answers the count, or `kFailure` when it cannot grow.
    Result Append(const IIterable<T>& other) {
        const uint32_t oldCount = this->GetCount();
        const uint32_t total = oldCount + other.GetCount();
        if (total == oldCount)
            return static_cast<Result>(total);
        const Result reached = SetCount(total);
        if (Failed(reached))
            return kFailure;
        auto source = other.Begin();
        for (uint32_t index = oldCount; index < total; ++index, ++source)
            this->GetAt(index) = *source;
        return reached;
    }

    /// Answers as `Append` does.
    Result Assign(const IIterable<T>& other) {
        if (&other == this)
            return static_cast<Result>(this->GetCount());
        SetCount(0);
        return Append(other);
    }

protected:
    ~IIterableModifiable() = default;
};

/// A collection in contiguous storage. It is a contiguous range, so it converts to a `std::span` and
/// works with the standard algorithms. A change of the count invalidates references to its items.
template <class T> class IArray : public IIterableModifiable<T> {
public:
    using Position = T*;
    using iterator = T*;
    using const_iterator = const T*;
    using IIterable<T>::Get;
    using IIterable<T>::GetAt;

    virtual T* GetData() = 0;
    const T* GetData() const { return Items(); }

    T* begin() { return GetData(); }
    T* end() { return GetData() + this->GetCount(); }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + this->GetCount(); }

    T& Get(Position position) final { return *position; }
    T& GetAt(uint32_t index) override { return GetData()[index]; }

    Result AppendArray(const IIterable<T>& other) { return this->Append(other); }

    /// The first item that equals `wanted`, or `kNoIndex`.
    template <class Wanted = T> int32_t IndexOf(const Wanted& wanted) const {
        for (const T& item : *this)
            if (item == wanted)
                return static_cast<int32_t>(&item - begin());
        return kNoIndex;
    }

    template <class Wanted = T> bool Contains(const Wanted& wanted) const { return IndexOf(wanted) != kNoIndex; }

    /// Removes the first item that equals `wanted`, and answers whether there was one.
    template <class Wanted = T> bool Remove(const Wanted& wanted) {
        const int32_t index = IndexOf(wanted);
        return index != kNoIndex && Succeeded(this->RemoveItems(static_cast<uint32_t>(index), 1));
    }

    Position Advance(Position position, int32_t count) const final {
        const auto offset = static_cast<intptr_t>(AddressOf(position) - AddressOf(Items()));
        return PositionAt(int64_t{offset} / int64_t{sizeof(T)} + count);
    }
    Position GetFirstPosition() const final { return PositionAt(0); }
    Position GetEndPosition() const final { return PositionAt(this->GetCount()); }
    Position GetLastPosition() const final { return PositionAt(int64_t{this->GetCount()} - 1); }
    Position GetREndPosition() const final { return PositionAt(-1); }

protected:
    ~IArray() = default;

private:
    static uintptr_t AddressOf(Position position) { return reinterpret_cast<uintptr_t>(position); }

    T* Items() const { return const_cast<IArray*>(this)->GetData(); }

    Position PositionAt(int64_t index) const {
        const uint32_t count = this->GetCount();
        if (count == 0)
            return nullptr;
        if (index < 0) {
            // Pointer arithmetic may not leave the storage at the front.
            return reinterpret_cast<Position>(AddressOf(Items()) - sizeof(T));
        }
        return Items() + (index < count ? static_cast<uint32_t>(index) : count);
    }
};

} // namespace Orn
