#include "DeviceControl/Model/ParamCache.h"

#include "DeviceControl/Model/KeyedList.h"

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
    std::optional<Result> Set(const ParamDescriptor& descriptor, const Variant& value) {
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

/// The top list changes last, and only once every level below has taken its change. Nothing, and the top list as it
/// was, when it cannot take its change.
template <class TopList> std::optional<Result> WriteThroughPath(TopList& top, const Path& path, const Variant& value) {
    const size_t last = path.size() - 1;
    if (last == 0)
        return value.IsEmpty() ? std::optional(top.Remove(path[0])) : top.Set(path[0], value);

    std::vector<Variant> lists = ListsBelow(path, top);
    Result result = value.IsEmpty() ? KeyedList::RemoveEntry(lists.back(), path[last])
                                    : KeyedList::SetEntry(lists.back(), path[last], value);
    for (size_t level = last - 1; level > 0 && result == kOk; --level)
        result = KeyedList::SetEntry(lists[level - 1], path[level], lists[level]);
    return result == kOk ? top.Set(path[0], lists[0]) : std::optional(result);
}

} // namespace

const Variant& LParamCache::SlotView::Get() const {
    if (!mSorted)
        return mPacked;
    if (!mPackedSorted)
        mSorted->Pack(mPackedSorted.emplace());
    return *mPackedSorted;
}

KeyedList::SortedList* LParamCache::SortedFormOf(Slot& slot) {
    if (!slot.sorted && !slot.isUnsorted) {
        slot.sorted = KeyedList::SortedList::Learn(slot.packed);
        slot.isUnsorted = !slot.sorted;
        // One copy of the entries is enough.
        if (slot.sorted)
            slot.packed.Clear();
    }
    return slot.sorted ? &*slot.sorted : nullptr;
}

Result LParamCache::Unsort(Slot& slot) {
    if (!slot.sorted)
        return kOk;
    if (const Result result = slot.sorted->Pack(slot.packed); Failed(result))
        return result;
    slot.sorted.reset();
    return kOk;
}

Result LParamCache::SetWhole(Slot& slot, const Variant& value) {
    if (slot.sorted ? slot.sorted->IsPackedAs(value) : slot.packed == value)
        return kNothingToDo;
    slot.packed = value;
    slot.sorted.reset();
    slot.isUnsorted = false;
    return kOk;
}

Result LParamCache::SetThroughKey(Slot& slot, const ParamDescriptor& descriptor, const Variant& value) {
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (KeyedList::SortedList* const sorted = SortedFormOf(slot)) {
        if (const std::optional<Result> result = WriteThroughPath(*sorted, path, value))
            return Failed(*result) ? kRefused : *result;
    }

    // Only the packed bytes take this change.
    if (Failed(Unsort(slot)))
        return kRefused;
    Variant replacement;
    PackedList top{KeyedList::IsWellFormed(slot.packed) ? slot.packed : replacement};
    const Result result = *WriteThroughPath(top, path, value);
    if (result == kOk) {
        if (&top.list == &replacement)
            slot.packed = replacement;
        slot.isUnsorted = false;
    }
    return Failed(result) ? kRefused : result;
}

Result LParamCache::SetValue(const ParamDescriptor& descriptor, const Variant& value, bool notify) {
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    Slot& slot = mSlots[index];
    const Result result = descriptor.key.IsEmpty() ? SetWhole(slot, value) : SetThroughKey(slot, descriptor, value);
    if (result == kOk && notify)
        OnSlotChanged(index, ViewOf(slot));
    return result;
}

Result LParamCache::GetValue(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    Slot& slot = mSlots[index];
    if (descriptor.key.IsEmpty()) {
        if (slot.sorted)
            slot.sorted->Pack(value);
        else
            value = slot.packed;
        return kOk;
    }
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (const KeyedList::SortedList* const sorted = SortedFormOf(slot))
        return ReadThroughPath(*sorted, path, value);
    if (!KeyedList::IsWellFormed(slot.packed))
        return kRefused;
    return ReadThroughPath(PackedList{slot.packed}, path, value);
}
