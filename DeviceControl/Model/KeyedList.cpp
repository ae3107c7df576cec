#include "DeviceControl/Model/KeyedList.h"

#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>
#include <optional>

using namespace Orn;

namespace KeyedList {
namespace {

using Records = Variant::ByteSpan;
using Entries = Array<ParamValue>;

/// One entry, read in place: the records of its value, id and key.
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
    Result result = kOk;
    /// Nothing but entries, each as packing would write it.
    bool isCanonical = true;
};

/// An entry can be read when it decodes to an array of exactly three items.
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

/// Whether packing the decoded entry gives these very bytes back.
bool IsCanonical(const EntryRecords& entry) {
    return entry.isExact && Variant::IsCanonicalRecord(entry.whole) && Variant::IsCanonicalRecord(entry.id) &&
           HasInt32ID(entry) && Variant::IsCanonicalRecord(entry.value) && Variant::IsCanonicalRecord(entry.key);
}

/// Calls `visit` with each entry in order while it answers true. Stops at the first entry that cannot be read.
template <class Visit> ListEnd ScanEntries(const Variant& list, Visit visit) {
    ListEnd end;
    Records rest = list.GetRecords();
    for (Records record = Variant::TakeRecord(rest); !record.empty(); record = Variant::TakeRecord(rest)) {
        const std::optional<EntryRecords> entry = ReadEntry(record);
        if (!entry)
            return {kMalformedEntry, false};
        end.isCanonical = end.isCanonical && IsCanonical(*entry);
        if (!visit(*entry))
            return end;
    }
    end.isCanonical = end.isCanonical && rest.empty();
    return end;
}

/// The list with the records of `entry` in place of the bytes from `first` to `last`. Without room it stays as it was.
Result SpliceBytes(Variant& list, const std::byte* first, const std::byte* last, const Variant* entry) {
    const Records records = list.GetRecords();
    Variant oneEntry;
    if (entry && oneEntry.SetArray({entry, 1}) != VariantKind::Array)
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

/// The first entry equal to the descriptor, and the first that is not less than it.
struct Placement {
    std::optional<EntryRecords> match;
    const std::byte* firstNotLess = nullptr;
};

Result SetInUnpackedList(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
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
    return Pack(entries, list);
}

/// Kinds whose order among themselves is total and agrees with equality: no fractions, which may be NaN, no references
/// and no arrays, whose items may be of any kind.
bool HasTotalOrder(VariantKind kind) {
    using enum VariantKind;
    switch (kind) {
    case Bool:
    case Int8:
    case UInt8:
    case Int16:
    case UInt16:
    case Int32:
    case UInt32:
    case Int64:
    case UInt64:
    case Bytes:
    case Text:
        return true;
    default:
        return false;
    }
}

/// Whether a new entry is as packing its decoded items would write it.
bool IsCanonicalEntry(const Variant& entry) {
    Records rest = entry.GetRecords();
    const Records value = Variant::TakeRecord(rest);
    Variant::TakeRecord(rest);
    return Variant::IsCanonicalRecord(value) && Variant::IsCanonicalRecord(Variant::TakeRecord(rest));
}

EntryRecords EntryAt(const Variant& list, uint32_t start) {
    Records rest = list.GetRecords().subspan(start);
    // A sorted index holds only entries that can be read.
    return *ReadEntry(Variant::TakeRecord(rest));
}

} // namespace

void SortedIndex::Learn(const Variant& list) {
    mState = State::Unsorted;
    mStarts.clear();
    if (!list.IsEmpty() && !list.IsArray())
        return;
    const Records records = list.GetRecords();
    Variant previous;
    bool isSorted = true;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        const ParamDescriptor each = DescriptorOf(entry);
        if (mStarts.empty()) {
            mID = each.id;
            mKeyKind = each.key.GetKind();
        }
        isSorted = HasTotalOrder(each.key.GetKind()) && each.id == mID && each.key.GetKind() == mKeyKind &&
                   (mStarts.empty() || IsVariantLess(previous, each.key));
        mStarts.push_back(static_cast<uint32_t>(entry.whole.data() - records.data()));
        previous = each.key;
        return isSorted;
    });
    if (isSorted && Succeeded(end.result) && end.isCanonical)
        mState = State::Sorted;
}

bool SortedIndex::Serves(const ParamDescriptor& descriptor) const {
    return mState == State::Sorted && HasTotalOrder(descriptor.key.GetKind()) &&
           (mStarts.empty() || (descriptor.id == mID && descriptor.key.GetKind() == mKeyKind));
}

std::pair<size_t, bool> SortedIndex::Search(const Variant& list, const Variant& key) const {
    const auto keyAt = [&](uint32_t start) { return Variant::DecodeRecord(EntryAt(list, start).key); };
    const auto place = std::ranges::lower_bound(mStarts, key, IsVariantLess, keyAt);
    return {static_cast<size_t>(place - mStarts.begin()), place != mStarts.end() && keyAt(*place) == key};
}

Result SortedIndex::Splice(Variant& list, size_t first, size_t count, const Variant* entry) {
    const auto oldSize = static_cast<uint32_t>(list.GetRecords().size());
    const auto startAt = [&](size_t index) { return index < mStarts.size() ? mStarts[index] : oldSize; };
    const uint32_t begin = startAt(first);
    const uint32_t end = startAt(first + count);
    const std::byte* const records = list.GetRecords().data();
    if (const Result result = SpliceBytes(list, records + begin, records + end, entry); Failed(result))
        return result;

    // Unsigned arithmetic wraps, so a shrinking list moves the later starts down.
    const uint32_t shift = static_cast<uint32_t>(list.GetRecords().size()) - oldSize;
    const auto later = mStarts.erase(mStarts.begin() + static_cast<ptrdiff_t>(first),
                                     mStarts.begin() + static_cast<ptrdiff_t>(first + count));
    const auto moved = entry ? mStarts.insert(later, begin) + 1 : later;
    for (auto start = moved; start != mStarts.end(); ++start)
        *start += shift;
    return kOk;
}

std::optional<Result> SortedIndex::Find(const Variant& list, const ParamDescriptor& descriptor, Variant& value) const {
    if (!Serves(descriptor))
        return std::nullopt;
    const auto [place, isEqual] = Search(list, descriptor.key);
    value = isEqual ? Variant::DecodeRecord(EntryAt(list, mStarts[place]).value) : Variant();
    return isEqual ? kOk : kNothingToDo;
}

std::optional<Result> SortedIndex::Set(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
    if (!Serves(descriptor))
        return std::nullopt;
    const auto [place, isEqual] = Search(list, descriptor.key);
    if (isEqual) {
        const EntryRecords match = EntryAt(list, mStarts[place]);
        if (Variant::DecodeRecord(match.value) == value)
            return kNothingToDo;
        const Variant entry = ParamValues::MakeEntry(mID, Variant::DecodeRecord(match.key), value);
        return Replace(list, place, 1, &entry);
    }
    if (mStarts.empty()) {
        mID = descriptor.id;
        mKeyKind = descriptor.key.GetKind();
    }
    const Variant entry = ParamValues::MakeEntry(descriptor.id, descriptor.key, value);
    return Replace(list, place, 0, &entry);
}

Result SortedIndex::Replace(Variant& list, size_t first, size_t count, const Variant* entry) {
    const Result result = Splice(list, first, count, entry);
    // Such an entry reads back otherwise than it was written, and the next change must write it anew.
    if (Succeeded(result) && entry && !IsCanonicalEntry(*entry))
        Forget();
    return result;
}

std::optional<Result> SortedIndex::Remove(Variant& list, const ParamDescriptor& descriptor) {
    if (!Serves(descriptor))
        return std::nullopt;
    const auto [place, isEqual] = Search(list, descriptor.key);
    return isEqual ? Replace(list, place, 1, nullptr) : kNothingToDo;
}

bool IsWellFormed(const Variant& list) {
    bool allInt32 = true;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) { return allInt32 = HasInt32ID(entry); });
    return list.IsEmpty() || (list.IsArray() && Succeeded(end.result) && allInt32);
}

Result FindEntry(const Variant& list, const ParamDescriptor& descriptor, Variant& value) {
    std::optional<EntryRecords> match;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        if (DescriptorOf(entry) == descriptor)
            match = entry;
        return !match;
    });
    value = match ? Variant::DecodeRecord(match->value) : Variant();
    return match ? kOk : Failed(end.result) ? end.result : kNothingToDo;
}

Result SetEntry(Variant& list, const ParamDescriptor& descriptor, const Variant& value) {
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
        return kNothingToDo;
    if (!end.isCanonical)
        return SetInUnpackedList(list, descriptor, value);

    if (const std::optional<EntryRecords>& match = placement.match) {
        const ParamDescriptor matched = DescriptorOf(*match);
        const Variant entry = ParamValues::MakeEntry(matched.id, matched.key, value);
        return SpliceBytes(list, match->whole.data(), match->whole.data() + match->whole.size(), &entry);
    }
    const Records records = list.GetRecords();
    const std::byte* const place = placement.firstNotLess ? placement.firstNotLess : records.data() + records.size();
    const Variant entry = ParamValues::MakeEntry(descriptor.id, descriptor.key, value);
    return SpliceBytes(list, place, place, &entry);
}

Result RemoveEntry(Variant& list, const ParamDescriptor& descriptor) {
    std::optional<EntryRecords> last;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        if (DescriptorOf(entry) == descriptor)
            last = entry;
        return true;
    });
    if (Failed(end.result))
        return end.result;
    if (!last)
        return kNothingToDo;
    if (end.isCanonical)
        return SpliceBytes(list, last->whole.data(), last->whole.data() + last->whole.size(), nullptr);
    Entries entries;
    Unpack(list, entries);
    for (uint32_t index = entries.GetCount(); index-- > 0;) {
        if (entries[index].descriptor == descriptor) {
            entries.RemoveItems(index, 1);
            break;
        }
    }
    return Pack(entries, list);
}

} // namespace KeyedList
