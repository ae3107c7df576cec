#include "DeviceControl/Model/ParamCache.h"

#include "DeviceControl/Model/KeyedList.h"

using namespace Orn;

namespace {

using Path = std::vector<ParamDescriptor>;

/// One step for each key. Empty when the key is unusable.
Path PathOf(const ParamDescriptor& descriptor) {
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

/// The list that each step of the path is looked up in; empty from the first one on that is absent.
std::vector<Variant> ListsAlong(const Path& path, const Variant& topList) {
    std::vector<Variant> lists(path.size());
    lists.front() = topList;
    for (size_t level = 1; level < path.size(); ++level)
        KeyedList::FindEntry(lists[level - 1], path[level - 1], lists[level]);
    return lists;
}

Result SetWhole(Variant& slot, const Variant& value) {
    if (slot == value)
        return kNothingToDo;
    slot = value;
    return kOk;
}

Result SetThroughKey(Variant& slot, const ParamDescriptor& descriptor, const Variant& value) {
    const Path path = PathOf(descriptor);
    if (path.empty())
        return LParamCache::kRefused;

    std::vector<Variant> lists = ListsAlong(path, KeyedList::IsWellFormed(slot) ? slot : Variant());
    Result result = value.IsEmpty() ? KeyedList::RemoveEntry(lists.back(), path.back())
                                    : KeyedList::SetEntry(lists.back(), path.back(), value);
    for (size_t level = path.size() - 1; level > 0 && result == kOk; --level)
        result = KeyedList::SetEntry(lists[level - 1], path[level - 1], lists[level]);

    if (result == kOk)
        slot = lists.front();
    return Failed(result) ? LParamCache::kRefused : result;
}

} // namespace

Result LParamCache::SetValue(const ParamDescriptor& descriptor, const Variant& value, bool notify) {
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    Variant& slot = mSlots[index];
    const Result result = descriptor.key.IsEmpty() ? SetWhole(slot, value) : SetThroughKey(slot, descriptor, value);
    if (result == kOk && notify)
        OnSlotChanged(index, slot);
    return result;
}

Result LParamCache::GetValue(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    const auto index = static_cast<uint32_t>(descriptor.id);
    if (index >= mSlots.size())
        return kRefused;

    const SpinLockGuard guard(mLock);
    const Variant& slot = mSlots[index];
    if (descriptor.key.IsEmpty()) {
        value = slot;
        return kOk;
    }
    const Path path = PathOf(descriptor);
    if (path.empty() || !KeyedList::IsWellFormed(slot))
        return kRefused;
    return KeyedList::FindEntry(ListsAlong(path, slot).back(), path.back(), value);
}
