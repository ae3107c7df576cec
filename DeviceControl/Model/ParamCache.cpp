#include "DeviceControl/Model/ParamCache.h"

#include "DeviceControl/Model/KeyedList.h"
#include "DeviceControl/Model/SortedList.h"

#include <new>

using namespace Orn;

namespace {

using Path = std::vector<ParamDescriptor>;

/// One step for each key. Empty when the key is unusable.
Path PathOf(const ParamDescriptor& descriptor) {
    if (descriptor.key.GetArrayCount() > LParamCache::kMaxPathLength)
        return {};
    Array<Variant> keys;
    if (Failed(descriptor.key.GetArray(keys)))
        keys.Add(descriptor.key);

    Path path;
    for (const Variant& key : keys) {
        if (key.IsEmpty() || key.GetKind() == VariantKind::Reference || key.GetKind() == VariantKind::OpaqueReference)
            return {};
        path.emplace_back(descriptor.id, key);
    }
    return path;
}

/// A slot's list in its packed bytes, changed through the list operations, which take any list.
struct PackedList {
    Result Find(const ParamDescriptor& descriptor, Variant& value) const {
        return KeyedList::FindEntry(list, descriptor, value);
    }
    Result Set(const ParamDescriptor& descriptor, const Variant& value) {
        return KeyedList::SetEntry(list, descriptor, value);
    }
    Result Remove(const ParamDescriptor& descriptor) { return KeyedList::RemoveEntry(list, descriptor); }

    Variant& list;
};

// A path starts from the slot's list, in either form; the lists below it are entries' values, and packed.

/// The lists below the top one that each further step of the path is looked up in; empty from the first one on that
/// is absent.
template <class TopList> std::vector<Variant> ListsBelow(const Path& path, const TopList& top) {
    std::vector<Variant> lists(path.size() - 1);
    for (size_t level = 0; level < lists.size(); ++level) {
        if (level == 0)
            top.Find(path[0], lists[0]);
        else
            KeyedList::FindEntry(lists[level - 1], path[level], lists[level]);
    }
    return lists;
}

template <class TopList> Result ReadThroughPath(const TopList& top, const Path& path, Variant& value) {
    if (path.size() == 1)
        return top.Find(path[0], value);
    const std::vector<Variant> lists = ListsBelow(path, top);
    return KeyedList::FindEntry(lists.back(), path.back(), value);
}

/// Once the last level of a path has changed, a level above it whose bytes come out the same has taken the change all
/// the same. A value that never reads back equal to itself (NaN, a reference, an empty block) changes an entry each
/// time that it is written, through one key or through several.
Result AsWrittenBack(Result result) {
    return result == kNothingToDo ? kOk : result;
}

/// The top list changes last, and only once every level below has taken its change and no variant made since `room`
/// has come out empty for want of room. SortedList::kPackedFormOnly, and the top list as it was, when only the packed
/// form can take its change.
template <class TopList>
Result WriteThroughPath(TopList& top, const Path& path, const Variant& value, const VariantRoomCheck& room) {
    const size_t last = path.size() - 1;
    if (last == 0) {
        room.Confirm();
        return value.IsEmpty() ? top.Remove(path[0]) : top.Set(path[0], value);
    }

    std::vector<Variant> lists = ListsBelow(path, top);
    Result result = value.IsEmpty() ? KeyedList::RemoveEntry(lists.back(), path[last])
                                    : KeyedList::SetEntry(lists.back(), path[last], value);
    for (size_t level = last - 1; level > 0 && result == kOk; --level)
        result = AsWrittenBack(KeyedList::SetEntry(lists[level - 1], path[level], lists[level]));
    // Also before an answer of no change, which a path step that came out empty gives.
    room.Confirm();
    return result == kOk ? AsWrittenBack(top.Set(path[0], lists[0])) : result;
}

} // namespace

const Variant& LParamCache::SlotView::Get() const {
    const auto* const sorted = std::get_if<KeyedList::SortedList>(&mSlot);
    if (!sorted)
        return **PackedOf(mSlot);
    if (!mPackedSorted)
        sorted->Pack(mPackedSorted.emplace());
    return *mPackedSorted;
}

const LParamCache::WholeValue* LParamCache::PackedOf(const Slot& slot) {
    if (const Packed* const packed = std::get_if<Packed>(&slot))
        return &packed->value;
    if (const Unsortable* const unsortable = std::get_if<Unsortable>(&slot))
        return &unsortable->value;
    return nullptr;
}

KeyedList::SortedList* LParamCache::SortedFormOf(Slot& slot) {
    if (Packed* const packed = std::get_if<Packed>(&slot)) {
        // One copy of the entries is enough.
        if (std::optional<KeyedList::SortedList> sorted = KeyedList::SortedList::Learn(*packed->value))
            slot = std::move(*sorted);
        else
            slot = Unsortable{std::move(packed->value)};
    }
    return std::get_if<KeyedList::SortedList>(&slot);
}

Result LParamCache::Unsort(Slot& slot) {
    const auto* const sorted = std::get_if<KeyedList::SortedList>(&slot);
    if (!sorted)
        return kOk;
    auto packed = std::make_unique<Variant>();
    if (const Result result = sorted->Pack(*packed); Failed(result))
        return result;
    slot = Packed{std::move(packed)};
    return kOk;
}

Result LParamCache::SetWhole(Slot& slot, const Variant& value) {
    const auto* const sorted = std::get_if<KeyedList::SortedList>(&slot);
    if (sorted ? sorted->IsPackedAs(value) : **PackedOf(slot) == value)
        return kNothingToDo;
    const VariantRoomCheck room;
    auto copy = std::make_unique<Variant>(value);
    room.Confirm();
    slot = Packed{std::move(copy)};
    return kOk;
}

Result LParamCache::SetThroughKey(Slot& slot, const ParamDescriptor& descriptor, const Variant& value) {
    // Any variant of the write that comes out empty for want of room refuses it.
    const VariantRoomCheck room;
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (KeyedList::SortedList* const sorted = SortedFormOf(slot)) {
        if (const Result result = WriteThroughPath(*sorted, path, value, room);
            result != KeyedList::SortedList::kPackedFormOnly)
            return Failed(result) ? kRefused : result;
    }

    // Only the packed bytes take this change.
    if (Failed(Unsort(slot)))
        return kRefused;
    Variant& packed = **PackedOf(slot);
    // A slot that holds no keyed list is written as an empty one.
    WholeValue replacement = KeyedList::IsWellFormed(packed) ? nullptr : std::make_unique<Variant>();
    PackedList top{replacement ? *replacement : packed};
    const Result result = WriteThroughPath(top, path, value, room);
    if (result == kOk) {
        // The list has changed, and may now be one that the sorted form takes.
        if (replacement)
            slot = Packed{std::move(replacement)};
        else if (Unsortable* const unsortable = std::get_if<Unsortable>(&slot))
            slot = Packed{std::move(unsortable->value)};
    }
    return Failed(result) ? kRefused : result;
}

Result LParamCache::SetValue(const ParamDescriptor& descriptor, const Variant& value, bool notify) {
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    Slot& slot = mSlots[index];
    Result result = kRefused;
    try {
        result = descriptor.key.IsEmpty() ? SetWhole(slot, value) : SetThroughKey(slot, descriptor, value);
    } catch (const std::bad_alloc&) {
        // Each form changes only once its change is whole, so the slot is as it was.
        return kRefused;
    }
    if (result == kOk && notify)
        OnSlotChanged(index, SlotView(slot));
    return result;
}

Result LParamCache::GetValue(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    try {
        const VariantRoomCheck room;
        const Result result = Read(mSlots[index], descriptor, value);
        room.Confirm();
        return result;
    } catch (const std::bad_alloc&) {
        // A read that learns the sorted form keeps it only once it is whole.
        value.Clear();
        return kRefused;
    }
}

Result LParamCache::Read(Slot& slot, const ParamDescriptor& descriptor, Variant& value) {
    if (descriptor.key.IsEmpty()) {
        if (const auto* const sorted = std::get_if<KeyedList::SortedList>(&slot))
            return Failed(sorted->Pack(value)) ? kRefused : kOk;
        value = **PackedOf(slot);
        return kOk;
    }
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (const KeyedList::SortedList* const sorted = SortedFormOf(slot))
        return ReadThroughPath(*sorted, path, value);
    Variant& packed = **PackedOf(slot);
    if (!KeyedList::IsWellFormed(packed))
        return kRefused;
    return ReadThroughPath(PackedList{packed}, path, value);
}
