#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"

#include <optional>

/// The entries of a keyed list read in place, without decoding what the reader does not ask for. Both forms of a list
/// read their entries through these.
namespace KeyedList {

using Records = Orn::Variant::ByteSpan;

/// One entry: the records of its value, id and key.
struct EntryRecords {
    Records whole;
    Records value;
    Records id;
    Records key;
    /// Nothing follows the key.
    bool isExact = false;
};

/// Where the scan of a list ended.
struct ListEnd {
    Orn::Result result = Orn::kOk;
    /// Nothing but entries, each as packing would write it.
    bool isCanonical = true;
};

/// An entry can be read when it decodes to an array of exactly three items.
std::optional<EntryRecords> ReadEntry(Records record);

Orn::ParamDescriptor DescriptorOf(const EntryRecords& entry);

bool HasInt32ID(const EntryRecords& entry);

/// Whether packing the decoded entry gives these very bytes back.
bool IsCanonical(const EntryRecords& entry);

/// Calls `visit` with each entry in order while it answers true. Stops at the first entry that cannot be read.
template <class Visit> ListEnd ScanEntries(const Orn::Variant& list, Visit visit) {
    ListEnd end;
    Records rest = list.GetRecords();
    for (Records record = Orn::Variant::TakeRecord(rest); !record.empty(); record = Orn::Variant::TakeRecord(rest)) {
        const std::optional<EntryRecords> entry = ReadEntry(record);
        if (!entry)
            return {Orn::kMalformedEntry, false};
        end.isCanonical = end.isCanonical && IsCanonical(*entry);
        if (!visit(*entry))
            return end;
    }
    end.isCanonical = end.isCanonical && rest.empty();
    return end;
}

} // namespace KeyedList
