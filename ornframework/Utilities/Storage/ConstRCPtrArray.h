#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/ObjectBase/TypeName.h"
#include "ornframework/Utilities/Storage/ArrayInterfaces.h"
#include "ornframework/Utilities/Storage/Buffer.h"
#include "ornframework/Utilities/Storage/PackedItems.h"

#include <initializer_list>
#include <new>
#include <string_view>

namespace Orn {

namespace Detail {

inline constexpr uint32_t kSlotSize = sizeof(void*);

/// Takes as much of the range as exists out of `slots`, and only then runs `destroy` on each slot taken.
void RemoveSlots(IBuffer& slots, uint32_t index, uint32_t count, void (*destroy)(void* slot));

enum class SlotView { ReadOnly, Writable };

[[noreturn]] void ThrowBadSlot(SlotView view, std::string_view className, uint32_t init, uint32_t grow);

} // namespace Detail

/// An array of read-only counted pointers, any of which may be null. Its storage grows in steps of `Init`
/// slots and keeps up to `Grow` spare ones. `GetAt` is unchecked.
///
/// An object is released only once the array is whole again, so its teardown may use the array.
/// `T` may be incomplete where the array is declared, though not where it is constructed or destroyed.
template <class T, uint32_t Init = 1, uint32_t Grow = 0> class ConstRCPtrArray : public IArray<ConstRCPtr<T>> {
    using Item = ConstRCPtr<T>;

public:
    ConstRCPtrArray() = default;

    /// Starts with `count` null pointers.
    explicit ConstRCPtrArray(uint32_t count, uint32_t capacity = 0)
        : mSlots(SizeOfSlots(count), SizeOfSlots(capacity)) {}

    ConstRCPtrArray(std::initializer_list<Item> items) : ConstRCPtrArray() { Construct(items); }
    ConstRCPtrArray(const ConstRCPtrArray& other) : ConstRCPtrArray() { Construct(other); }
    ConstRCPtrArray(ConstRCPtrArray&&) noexcept = default;

    ConstRCPtrArray& operator=(const ConstRCPtrArray& other) {
        if (this != &other)
            *this = ConstRCPtrArray(other);
        return *this;
    }

    ConstRCPtrArray& operator=(ConstRCPtrArray&& other) noexcept {
        ConstRCPtrArray previous(std::move(other));
        std::swap(mSlots, previous.mSlots);
        return *this;
    }

    virtual ~ConstRCPtrArray() { this->Clear(); }

    using IArray<Item>::GetData;

    uint32_t GetCount() const override { return mSlots.GetSize() / Detail::kSlotSize; }
    /// In slots.
    uint32_t GetCapacity() const { return mSlots.GetCapacity() / Detail::kSlotSize; }
    Item* GetData() override { return Slots<Item>(); }

    Result SetCount(uint32_t count) override {
        return count < GetCount() ? RemoveItems(count, GetCount() - count) : Packed().SetCount(count);
    }

    Result InsertSpace(uint32_t index, uint32_t count) override { return Packed().InsertSpace(index, count); }

    /// Throws "Out of Range" when the range passes the end, after removing the part of it that exists.
    Result RemoveItems(uint32_t index, uint32_t count) override {
        const bool passesEnd = count > 0 && uint64_t{index} + count > GetCount();
        Detail::RemoveSlots(mSlots, index, count, [](void* slot) { static_cast<Item*>(slot)->~Item(); });
        if (passesEnd)
            ThrowBadSlot(Detail::SlotView::ReadOnly);
        return static_cast<Result>(GetCount());
    }

    /// Exchanges the two pointers as they are: no object is copied or counted again.
    Result Swap(uint32_t first, uint32_t second) override {
        if (first >= GetCount() || second >= GetCount())
            return kInvalidArgument;
        std::swap(Slots<Item>()[first], Slots<Item>()[second]);
        return kOk;
    }

    Result InsertItem(uint32_t index, Item item) final { return Insert(index, std::move(item)); }

    /// Throws "Out of Range" for a bad index.
    Result RemoveItem(uint32_t index, Item& removed) final { return Take(index, removed, Detail::SlotView::ReadOnly); }

    /// `kFailure`, with `removed` null, when the array is empty.
    Result RemoveLast(Item& removed) final { return TakeLast(removed); }

protected:
    // A slot holds a smart pointer of either kind: both are one address, null when zero and movable as bytes.
    template <class Pointer> Pointer* Slots() {
        static_assert(sizeof(Pointer) == Detail::kSlotSize);
        return mSlots.template GetDataAs<Pointer>();
    }

    template <class Items> void Construct(const Items& items) {
        if (Failed(Packed().SetCount(static_cast<uint32_t>(items.end() - items.begin()))))
            throw std::bad_alloc();
        Item* slot = Slots<Item>();
        for (const Item& item : items)
            *slot++ = item;
    }

    Result Insert(uint32_t index, Item&& item) {
        if (const Result result = Packed().InsertSpace(index, 1); Failed(result))
            return result;
        Slots<Item>()[index] = std::move(item);
        return static_cast<Result>(index);
    }

    Result Take(uint32_t index, Item& removed, Detail::SlotView view) {
        if (index >= GetCount())
            ThrowBadSlot(view);
        Item taken = std::move(Slots<Item>()[index]);
        const Result count = Packed().Remove(index, 1);
        removed = std::move(taken);
        return count;
    }

    Result TakeLast(Item& removed) {
        if (GetCount() == 0) {
            removed = Item();
            return kFailure;
        }
        return Take(GetCount() - 1, removed, Detail::SlotView::ReadOnly);
    }

private:
    static uint32_t SizeOfSlots(uint32_t count) {
        if (count > UINT32_MAX / Detail::kSlotSize)
            throw std::bad_alloc();
        return count * Detail::kSlotSize;
    }

    [[noreturn]] static void ThrowBadSlot(Detail::SlotView view) {
        Detail::ThrowBadSlot(view, TypeName<T>(), Init, Grow);
    }

    Detail::PackedItems Packed() { return {mSlots, Detail::kSlotSize}; }

    BufferT<Init * Detail::kSlotSize, Grow * Detail::kSlotSize> mSlots;
};

} // namespace Orn
