#pragma once

#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/Utilities/Storage/ConstRCPtrArray.h"

namespace Orn {

/// A `ConstRCPtrArray` whose slots can also be reached as writable pointers; see there for the rules.
template <class T, uint32_t Init = 1, uint32_t Grow = 0>
class RCPtrArray : public IArray<RCPtr<T>>, public ConstRCPtrArray<T, Init, Grow> {
    using Item = RCPtr<T>;
    using Writable = IArray<Item>;
    using ReadOnly = ConstRCPtrArray<T, Init, Grow>;

public:
    RCPtrArray() = default;
    /// Starts with `count` null pointers.
    explicit RCPtrArray(uint32_t count, uint32_t capacity = 0) : ReadOnly(count, capacity) {}
    RCPtrArray(std::initializer_list<Item> items) { this->Construct(items); }
    RCPtrArray(const RCPtrArray&) = default;
    RCPtrArray(RCPtrArray&&) noexcept = default;
    RCPtrArray& operator=(const RCPtrArray&) = default;
    RCPtrArray& operator=(RCPtrArray&&) noexcept = default;

    // Objects that go now may still look at the array through this view.
    ~RCPtrArray() override { Clear(); }

    // Both views have these names; on the array itself they mean the writable one.
    using typename Writable::value_type, typename Writable::iterator, typename Writable::const_iterator;
    using typename Writable::Position, typename Writable::Iterator, typename Writable::ConstIterator;
    using Writable::Add, Writable::Append, Writable::AppendArray, Writable::Assign, Writable::Clear, Writable::Remove;
    using Writable::Advance, Writable::GetFirstPosition, Writable::GetEndPosition;
    using Writable::begin, Writable::end, Writable::Begin, Writable::End, Writable::RBegin, Writable::REnd;
    using Writable::Contains, Writable::IndexOf, Writable::IsEmpty, Writable::GetMaxCount;
    using Writable::Get, Writable::GetAt, Writable::GetData, Writable::operator[], Writable::Swap;
    using Writable::GetLastPosition, Writable::GetREndPosition;

    /// The shared null pointer for an index past the end.
    const Item& GetAtOrNull(uint32_t index) const { return index < GetCount() ? GetAt(index) : Item::Null; }

    uint32_t GetCount() const final { return ReadOnly::GetCount(); }
    Item* GetData() final { return this->template Slots<Item>(); }

    Result SetCount(uint32_t count) final { return ReadOnly::SetCount(count); }
    Result InsertSpace(uint32_t index, uint32_t count) final { return ReadOnly::InsertSpace(index, count); }
    Result RemoveItems(uint32_t index, uint32_t count) final { return ReadOnly::RemoveItems(index, count); }
    Result InsertItem(uint32_t index, Item item) final { return this->Insert(index, std::move(item)); }
    Result RemoveLast(Item& removed) final { return this->TakeLast(removed); }

    Result RemoveItem(uint32_t index, Item& removed) final {
        return this->Take(index, removed, Detail::SlotView::Writable);
    }
};

/// A pointer array that is itself a counted object. A copy of it shares the elements.
template <class T, uint32_t Init = 1, uint32_t Grow = 0>
class LRCPtrArray : public RCPtrArray<T, Init, Grow>, public virtual LTaggableObject, public virtual LRefCountedObject {
public:
    using RCPtrArray<T, Init, Grow>::RCPtrArray;

    RCPtr<LRefCountedObject> CreateCopy() const override {
        RCPtr<LRCPtrArray> copy = MakeRC<LRCPtrArray>();
        static_cast<RCPtrArray<T, Init, Grow>&>(*copy) = *this;
        copy->SetTag(GetTag());
        return copy;
    }
};

} // namespace Orn
