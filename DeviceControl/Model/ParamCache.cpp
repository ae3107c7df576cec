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

/// The lists below the top one that each further step of the path is looked up in; empty from the first one on that
/// is absent.
std::vector<Variant> ListsBelow(const Path& path, const Variant& topList) {
    std::vector<Variant> lists(path.size() - 1);
    for (size_t level = 0; level < lists.size(); ++level)
        KeyedList::FindEntry(level == 0 ? topList : lists[level - 1], path[level], lists[level]);
    return lists;
}

} // namespace

Result LParamCache::SetWhole(Slot& slot, const Variant& value) {
    if (slot.value == value)
        return kNothingToDo;
    slot.value = value;
    slot.index.Forget();
    return kOk;
}

Result LParamCache::SetThroughKey(Slot& slot, const ParamDescriptor& descriptor, const Variant& value) {
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (path.size() == 1) {
        if (!slot.index.IsKnown())
            slot.index.Learn(slot.value);
        const std::optional<Result> result =
            value.IsEmpty() ? slot.index.Remove(slot.value, path[0]) : slot.index.Set(slot.value, path[0], value);
        if (result)
            return Failed(*result) ? kRefused : *result;
    }

    // The slot is changed in place, and only once every level below has taken its change.
    Variant replacement;
    Variant& topList = KeyedList::IsWellFormed(slot.value) ? slot.value : replacement;
    std::vector<Variant> lists = ListsBelow(path, topList);
    const auto listAt = [&](size_t level) -> Variant& { return level == 0 ? topList : lists[level - 1]; };

    const size_t last = path.size() - 1;
    Result result = value.IsEmpty() ? KeyedList::RemoveEntry(listAt(last), path[last])
                                    : KeyedList::SetEntry(listAt(last), path[last], value);
    for (size_t level = last; level > 0 && result == kOk; --level)
        result = KeyedList::SetEntry(listAt(level - 1), path[level - 1], listAt(level));

    if (result == kOk) {
        if (&topList == &replacement)
            slot.value = replacement;
        slot.index.Forget();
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
        OnSlotChanged(index, slot.value);
    return result;
}

Result LParamCache::GetValue(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    const Variant& slot = mSlots[index].value;
    if (descriptor.key.IsEmpty()) {
        value = slot;
        return kOk;
    }
    const Path path = PathOf(descriptor);
    if (path.empty())
        return kRefused;
    if (path.size() == 1) {
        if (const std::optional<Result> result = mSlots[index].index.Find(slot, path[0], value))
            return *result;
    }
    if (!KeyedList::IsWellFormed(slot))
        return kRefused;
    const std::vector<Variant> lists = ListsBelow(path, slot);
    return KeyedList::FindEntry(lists.empty() ? slot : lists.back(), path.back(), value);
}
