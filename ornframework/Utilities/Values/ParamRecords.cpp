#include "ornframework/Utilities/Values/ParamRecords.h"

#include <array>
#include <functional>
#include <vector>

namespace Orn {
namespace {

constexpr uint32_t kItemsInValueEntry = 3;

Result ResultOfPacking(VariantKind kind) {
    return kind == VariantKind::Array ? kOk : kOutOfMemory;
}

} // namespace

Variant ParamDescriptor::ToVariant() const {
    return Variant::FromArray({Variant(id), key});
}

template <class Record, class ToEntry> Result ParamBatch::SetEntries(std::span<const Record> records, ToEntry toEntry) {
    if (records.empty())
        return kNoSuchEntry;
    std::vector<Variant> entries;
    entries.reserve(records.size());
    for (const Record& record : records)
        entries.push_back(std::invoke(toEntry, record));
    return ResultOfPacking(SetArray(entries));
}

Result ParamBatch::ReadEntry(uint32_t index, std::span<Variant> items) const {
    Variant entry;
    if (Failed(GetArrayItem(index, entry)) && index >= GetArrayCount())
        return kNoSuchEntry;
    if (entry.GetArrayCount() != items.size())
        return kMalformedEntry;
    for (uint32_t i = 0; i < items.size(); ++i)
        entry.GetArrayItem(i, items[i]);
    return kOk;
}

Result ParamRanges::Set(std::span<const ParamRange> ranges) {
    return SetEntries(ranges, [](const ParamRange& range) {
        return FromArray({Variant(range.first), Variant(range.count)});
    });
}

Result ParamRanges::GetEntry(uint32_t index, ParamRange& range) const {
    std::array<Variant, 2> items;
    const auto& [first, count] = items;
    const Result result = ReadEntry(index, items);
    range = Succeeded(result) ? ParamRange{first.ToInt32(), count.ToInt32()} : ParamRange{};
    return result;
}

Result ParamDescriptors::Set(std::span<const ParamDescriptor> descriptors) {
    return SetEntries(descriptors, &ParamDescriptor::ToVariant);
}

Result ParamDescriptors::SetDescriptor(int32_t id, const Variant& key) {
    const ParamDescriptor descriptor(id, key);
    return Set({&descriptor, 1});
}

Result ParamDescriptors::SetFromRanges(std::span<const ParamRange> ranges) {
    std::vector<ParamDescriptor> descriptors;
    for (const ParamRange& range : ranges) {
        for (int64_t offset = 0; offset < range.count; ++offset)
            descriptors.emplace_back(static_cast<int32_t>(range.first + offset));
    }
    return Set(descriptors);
}

Result ParamDescriptors::GetEntry(uint32_t index, ParamDescriptor& descriptor) const {
    std::array<Variant, 2> items;
    const auto& [id, key] = items;
    const Result result = ReadEntry(index, items);
    if (Succeeded(result))
        descriptor = {id.ToInt32(), key};
    else
        descriptor.id = kNoParamID;
    return result;
}

Variant ParamValues::MakeEntry(int32_t id, const Variant& key, const Variant& value) {
    return FromArray({value, Variant(id), key});
}

Result ParamValues::Set(std::span<const ParamValue> values) {
    return SetEntries(
        values, [](const ParamValue& each) { return MakeEntry(each.descriptor.id, each.descriptor.key, each.value); });
}

Result ParamValues::Add(int32_t id, const Variant& key, const Variant& value) {
    return ResultOfPacking(AddArrayItem(MakeEntry(id, key, value)));
}

Result ParamValues::GetEntry(uint32_t index, Variant& value, int32_t& id, Variant& key) const {
    std::array<Variant, kItemsInValueEntry> items;
    const auto& [entryValue, entryID, entryKey] = items;
    const Result result = ReadEntry(index, items);
    value = entryValue;
    id = Succeeded(result) ? entryID.ToInt32() : kNoParamID;
    if (Succeeded(result))
        key = entryKey;
    return result;
}

Array<ParamValue> ParamValues::GetEntries() const {
    Array<Variant> entries;
    GetArray(entries);
    Array<ParamValue> values;
    Array<Variant> items;
    for (const Variant& entry : entries) {
        entry.GetArray(items);
        if (items.GetCount() == kItemsInValueEntry)
            values.Add({.descriptor = {items[1].ToInt32(), items[2]}, .value = items[0]});
    }
    return values;
}

} // namespace Orn
