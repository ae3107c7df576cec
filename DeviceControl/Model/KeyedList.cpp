#include "DeviceControl/Model/KeyedList.h"

#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>

using namespace Orn;

namespace KeyedList {
namespace {

using Entries = Array<ParamValue>;

constexpr uint32_t kItemsPerEntry = 3;
constexpr uint32_t kIdItem = 1;

Array<Variant> ItemsOf(const Variant& list) {
    Array<Variant> items;
    list.GetArray(items);
    return items;
}

bool IsReadable(const Variant& entry) {
    return entry.GetArrayCount() == kItemsPerEntry;
}

/// Stops at the first entry that cannot be read.
Result Unpack(const Variant& list, Entries& entries) {
    entries = ParamValues(list).GetEntries();
    if (entries.GetCount() == list.GetArrayCount())
        return kOk;
    const Array<Variant> items = ItemsOf(list);
    entries.SetCount(static_cast<uint32_t>(std::ranges::find_if_not(items, IsReadable) - items.begin()));
    return kMalformedEntry;
}

Result Pack(const Entries& entries, Variant& list) {
    ParamValues packed;
    const Result result = entries.IsEmpty() ? kOk : packed.Set(entries);
    if (Succeeded(result))
        list = packed;
    return result;
}

bool IsDescriptorLess(const ParamDescriptor& a, const ParamDescriptor& b) {
    return a.id != b.id ? static_cast<uint32_t>(a.id) < static_cast<uint32_t>(b.id) : IsVariantLess(a.key, b.key);
}

} // namespace

bool IsWellFormed(const Variant& list) {
    const auto isEntry = [](const Variant& entry) {
        Variant id;
        entry.GetArrayItem(kIdItem, id);
        return IsReadable(entry) && id.GetKind() == VariantKind::Int32;
    };
    return list.IsEmpty() || (list.IsArray() && std::ranges::all_of(ItemsOf(list), isEntry));
}

Result FindEntry(const Variant& list, const ParamDescriptor& descriptor, Variant& value) {
    Entries entries;
    const Result result = Unpack(list, entries);
    if (const auto match = std::ranges::find(entries, descriptor, &ParamValue::descriptor); match != entries.end()) {
        value = match->value;
        return kOk;
    }
    value.Clear();
    return Failed(result) ? result : kNothingToDo;
}

Result SetEntry(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
    Entries entries;
    if (const Result result = Unpack(list, entries); Failed(result))
        return result;

    if (const auto match = std::ranges::find(entries, descriptor, &ParamValue::descriptor); match != entries.end()) {
        if (match->value == value)
            return kNothingToDo;
        match->value = value;
    } else {
        // No binary search: a list that the device sent whole need not be sorted.
        const auto comesBefore = [&](const ParamValue& each) { return IsDescriptorLess(each.descriptor, descriptor); };
        const auto place = std::ranges::find_if_not(entries, comesBefore);
        entries.InsertItem(static_cast<uint32_t>(place - entries.begin()), {descriptor, value});
    }
    return Pack(entries, list);
}

Result RemoveEntry(Variant& list, const ParamDescriptor& descriptor) {
    Entries entries;
    if (const Result result = Unpack(list, entries); Failed(result))
        return result;

    for (uint32_t index = entries.GetCount(); index-- > 0;) {
        if (entries[index].descriptor == descriptor) {
            entries.RemoveItems(index, 1);
            return Pack(entries, list);
        }
    }
    return kNothingToDo;
}

} // namespace KeyedList
