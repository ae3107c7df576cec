#pragma once

#include "ornframework/Utilities/Storage/ArrayInterfaces.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace Orn {

namespace Detail {
[[noreturn]] void ThrowBadSubscript();
[[noreturn]] void ThrowArrayTooLong();
} // namespace Detail

/// The array of values; `T` needs a default constructor. `GetAt`, `[]`, `RemoveItem` and `RemoveLast`
/// throw `std::out_of_range` for a bad index, and growing throws when there is no room.
template <class T> class Array : public IArray<T> {
    static_assert(!std::is_same_v<T, bool>, "Flags belong in an ArrayBuffer<bool>.");

public:
    Array() = default;
    Array(std::initializer_list<T> items) : mItems(items) {}
    explicit Array(std::span<const T> items) : mItems(items.begin(), items.end()) {}
    Array(const Array&) = default;
    Array(Array&&) noexcept = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;
    virtual ~Array() = default;

    using IArray<T>::GetAt;
    using IArray<T>::GetData;

    uint32_t GetCount() const final { return static_cast<uint32_t>(mItems.size()); }

    /// Null while the array is empty.
    T* GetData() final { return mItems.empty() ? nullptr : mItems.data(); }

    T& GetAt(uint32_t index) final {
        if (index >= GetCount())
            Detail::ThrowBadSubscript();
        return mItems[index];
    }

    Result SetCount(uint32_t count) final {
        Resize(count);
        return CountResult();
    }

    Result InsertSpace(uint32_t index, uint32_t count) final {
        const uint32_t oldCount = GetCount();
        if (index > oldCount)
            return kInvalidArgument;
        if (count > 0) {
            Resize(uint64_t{oldCount} + count);
            for (uint32_t from = oldCount; from-- > index;)
                std::swap(mItems[from], mItems[from + count]);
        }
        return CountResult();
    }

    Result InsertItem(uint32_t index, T item) final {
        if (index > GetCount())
            return kInvalidArgument;
        mItems.insert(IteratorAt(index), std::move(item));
        return static_cast<Result>(index);
    }

    /// `index` must name an item even when `count` is 0.
    Result RemoveItems(uint32_t index, uint32_t count) final {
        if (index >= GetCount() || count > GetCount() - index)
            return kInvalidArgument;
        mItems.erase(IteratorAt(index), IteratorAt(index + count));
        return CountResult();
    }

private:
    Result CountResult() const { return static_cast<Result>(GetCount()); }
    auto IteratorAt(uint32_t index) { return mItems.begin() + static_cast<ptrdiff_t>(index); }

    void Resize(uint64_t count) {
        if (count > this->GetMaxCount() || count > mItems.max_size())
            Detail::ThrowArrayTooLong();
        mItems.resize(static_cast<size_t>(count));
    }

    std::vector<T> mItems;
};

} // namespace Orn
