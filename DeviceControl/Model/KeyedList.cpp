#include "DeviceControl/Model/KeyedList.h"

#include "DeviceControl/Model/EntryRecords.h"
#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>
#include <optional>

using namespace Orn;

namespace KeyedList {
namespace {

using Entries = Array<ParamValue>;

// A variant that finds no room comes out empty, and an entry whose key or value reads as empty is found or placed
// wrong. So each operation asks its room check before it changes the list, and before it answers from what it read.

/// kOutOfMemory in place of `result` when a variant that the operation made found no room.
Result Checked(const VariantRoomCheck& room, Result result) {
    return room.IsShort() ? kOutOfMemory : result;
}

/// The list with the records of `entry` in place of the bytes from `first` to `last`. Without room it stays as it was.
Result SpliceBytes(Variant& list, const std::byte* first, const std::byte* last, const Variant* entry,
                   const VariantRoomCheck& room) {
    const Records records = list.GetRecords();
    Variant oneEntry;
    if (entry)
        oneEntry.SetArray({entry, 1});
    if (room.IsShort())
        return kOutOfMemory;
    const Records pieces[] = {{records.data(), first}, oneEntry.GetRecords(), {last, records.data() + records.size()}};
    return list.SetRecords(pieces) == VariantKind::Array ? kOk : kOutOfMemory;
}

// Lists that are not canonical are unpacked and packed whole, which makes them so.

/// Stops at the first entry that cannot be read.
Result Unpack(const Variant& list, Entries& entries) {
    entries.Clear();
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        entries.Add({DescriptorOf(entry), Variant::DecodeRecord(entry.value)});
        return true;
    });
    return end.result;
}

Result Pack(const Entries& entries, Variant& list, const VariantRoomCheck& room) {
    ParamValues packed;
    if (const Result result = entries.IsEmpty() ? kOk : packed.Set(entries); Failed(result))
        return result;
    if (room.IsShort())
        return kOutOfMemory;
    if (packed.IsEmpty()) {
        list.Clear();
        return kOk;
    }
    // Not a copy, which would let the list go before the new block is made.
    const Records records[] = {packed.GetRecords()};
    return list.SetRecords(records) == VariantKind::Array ? kOk : kOutOfMemory;
}

bool IsDescriptorLess(const ParamDescriptor& a, const ParamDescriptor& b) {
    return a.id != b.id ? static_cast<uint32_t>(a.id) < static_cast<uint32_t>(b.id) : IsVariantLess(a.key, b.key);
}

/// The first entry equal to the descriptor, and the first that is not less than it.
struct Placement {
    std::optional<EntryRecords> match;
    const std::byte* firstNotLess = nullptr;
};

Result SetInUnpackedList(Variant& list, const ParamDescriptor& descriptor, const Variant& value,
                         const VariantRoomCheck& room) {
    Entries entries;
    if (const Result result = Unpack(list, entries); Failed(result))
        return result;
    if (const auto match = std::ranges::find(entries, descriptor, &ParamValue::descriptor); match != entries.end()) {
        match->value = value;
    } else {
        const auto comesBefore = [&](const ParamValue& each) { return IsDescriptorLess(each.descriptor, descriptor); };
        const auto place = std::ranges::find_if_not(entries, comesBefore);
        entries.InsertItem(static_cast<uint32_t>(place - entries.begin()), {descriptor, value});
    }
    return Pack(entries, list, room);
}

} // namespace

bool IsWellFormed(const Variant& list) {
    bool allInt32 = true;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) { return allInt32 = HasInt32ID(entry); });
    return list.IsEmpty() || (list.IsArray() && Succeeded(end.result) && allInt32);
}

Result FindEntry(const Variant& list, const ParamDescriptor& descriptor, Variant& value) {
    const VariantRoomCheck room;
    std::optional<EntryRecords> match;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        if (DescriptorOf(entry) == descriptor)
            match = entry;
        return !match;
    });
    value = match ? Variant::DecodeRecord(match->value) : Variant();
    if (room.IsShort())
        value.Clear();
    return Checked(room, match ? kOk : Failed(end.result) ? end.result : kNothingToDo);
}

Result SetEntry(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
    const VariantRoomCheck room;
    // No binary search: a list that the device sent whole need not be sorted.
    Placement placement;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        // The scan goes on to the end all the same, to learn whether the list is canonical.
        if (placement.match)
            return true;
        const ParamDescriptor each = DescriptorOf(entry);
        if (!placement.firstNotLess && !IsDescriptorLess(each, descriptor))
            placement.firstNotLess = entry.whole.data();
        if (each == descriptor)
            placement.match = entry;
        return true;
    });
    if (Failed(end.result))
        return end.result;
    if (placement.match && Variant::DecodeRecord(placement.match->value) == value)
        return Checked(room, kNothingToDo);
    if (!end.isCanonical)
        return SetInUnpackedList(list, descriptor, value, room);

    if (const std::optional<EntryRecords>& match = placement.match) {
        const ParamDescriptor matched = DescriptorOf(*match);
        const Variant entry = ParamValues::MakeEntry(matched.id, matched.key, value);
        return SpliceBytes(list, match->whole.data(), match->whole.data() + match->whole.size(), &entry, room);
    }
    const Records records = list.GetRecords();
    const std::byte* const place = placement.firstNotLess ? placement.firstNotLess : records.data() + records.size();
    const Variant entry = ParamValues::MakeEntry(descriptor.id, descriptor.key, value);
    return SpliceBytes(list, place, place, &entry, room);
}

Result RemoveEntry(Variant& list, const ParamDescriptor& descriptor) {
    const VariantRoomCheck room;
    std::optional<EntryRecords> last;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        if (DescriptorOf(entry) == descriptor)
            last = entry;
        return true;
    });
    if (Failed(end.result))
        return end.result;
    if (!last)
        return Checked(room, kNothingToDo);
    if (end.isCanonical)
        return SpliceBytes(list, last->whole.data(), last->whole.data() + last->whole.size(), nullptr, room);
    Entries entries;
    Unpack(list, entries);
    for (uint32_t index = entries.GetCount(); index-- > 0;) {
        if (entries[index].descriptor == descriptor) {
            entries.RemoveItems(index, 1);
            break;
        }
    }
    return Pack(entries, list, room);
}

} // namespace KeyedList
