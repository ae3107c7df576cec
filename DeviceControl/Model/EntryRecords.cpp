#include "DeviceControl/Model/EntryRecords.h"

using namespace Orn;

namespace KeyedList {

std::optional<EntryRecords> ReadEntry(Records record) {
    const std::optional<Records> items = Variant::GetArrayRecords(record);
    if (!items)
        return std::nullopt;
    Records rest = *items;
    EntryRecords entry{record, Variant::TakeRecord(rest), Variant::TakeRecord(rest), Variant::TakeRecord(rest)};
    if (entry.key.empty() || !Variant::TakeRecord(rest).empty())
        return std::nullopt;
    entry.isExact = rest.empty();
    return entry;
}

ParamDescriptor DescriptorOf(const EntryRecords& entry) {
    return {Variant::DecodeRecord(entry.id).ToInt32(), Variant::DecodeRecord(entry.key)};
}

bool HasInt32ID(const EntryRecords& entry) {
    return Variant::DecodeRecord(entry.id).GetKind() == VariantKind::Int32;
}

bool IsCanonical(const EntryRecords& entry) {
    return entry.isExact && Variant::IsCanonicalRecord(entry.whole) && Variant::IsCanonicalRecord(entry.id) &&
           HasInt32ID(entry) && Variant::IsCanonicalRecord(entry.value) && Variant::IsCanonicalRecord(entry.key);
}

} // namespace KeyedList
