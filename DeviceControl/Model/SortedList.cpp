#include "DeviceControl/Model/SortedList.h"

#include "DeviceControl/Model/EntryRecords.h"
#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

using namespace Orn;

namespace KeyedList {
namespace {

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

bool IsNumber(VariantKind kind) {
    return kind >= VariantKind::Bool && kind <= VariantKind::UInt64;
}

bool IsFraction(VariantKind kind) {
    return kind == VariantKind::Float || kind == VariantKind::Double;
}

/// The bytes that the order of keys compares, for a key of a kind whose order is total and that is no number.
uint32_t BlockSizeOf(const Variant& key) {
    uint32_t size = 0;
    return key.GetData(size) ? size : 0;
}

/// As many bytes as a number counts as where it is compared with a block.
constexpr uint32_t kNumberBytes = sizeof(uint64_t);

/// Whether a new entry is as packing its decoded items would write it.
bool IsCanonicalEntry(const Variant& entry) {
    Records rest = entry.GetRecords();
    const Records value = Variant::TakeRecord(rest);
    Variant::TakeRecord(rest);
    return Variant::IsCanonicalRecord(value) && Variant::IsCanonicalRecord(Variant::TakeRecord(rest));
}

/// A change moves the bytes of one chunk, so a chunk outgrows this bound by no more than one entry before it is split.
/// Large enough that the chunks of 100,000 entries are few, and a change among them seldom waits for memory.
constexpr size_t kMaxChunkBytes = 16384;
/// A chunk that shrinks below this joins a neighbour where the two fit in one.
constexpr size_t kMinChunkBytes = kMaxChunkBytes / 4;
/// While a list is learnt, the last chunk's storage grows by an eighth, in whole steps of this many bytes, so that it
/// holds little more than its entries and is seldom copied. A change makes its chunks to their size.
constexpr size_t kChunkGrowthStep = 256;
constexpr size_t kChunkGrowthShare = 8;

/// A list is the block of one variant, whose size is 32 bits.
constexpr uint64_t kMaxListBytes = UINT32_MAX;

/// The records of the entry that starts there. A sorted list holds only entries that can be read.
EntryRecords EntryIn(Records records, uint32_t start) {
    Records rest = records.subspan(start);
    return *ReadEntry(Variant::TakeRecord(rest));
}

Variant KeyIn(Records records, uint32_t start) {
    return Variant::DecodeRecord(EntryIn(records, start).key);
}

/// The chunk whose range holds the key: the last one whose key is not greater. The list has entries, and the first
/// chunk's key is less than any key of theirs.
template <class Chunks> auto ChunkFor(Chunks& chunks, const Variant& key) {
    return std::prev(chunks.upper_bound(key));
}

void Reserve(std::vector<std::byte>& records, size_t size) {
    if (size > records.capacity())
        records.reserve((size + size / kChunkGrowthShare + kChunkGrowthStep - 1) / kChunkGrowthStep * kChunkGrowthStep);
}

/// One entry alone may be as large as it is.
template <class Chunk> bool IsOversized(const Chunk& chunk) {
    return chunk.records.size() > kMaxChunkBytes && chunk.starts.size() > 1;
}

/// The first entry of the chunk's second half by bytes; neither half is empty.
template <class Chunk> size_t MiddleOf(const Chunk& chunk) {
    const auto middle = std::ranges::lower_bound(chunk.starts, chunk.records.size() / 2) - chunk.starts.begin();
    return std::clamp<size_t>(static_cast<size_t>(middle), 1, chunk.starts.size() - 1);
}

/// Where the entry `index` starts, or the end of the records for the index behind the last entry.
template <class Chunk> size_t StartOf(const Chunk& chunk, size_t index) {
    return index < chunk.starts.size() ? chunk.starts[index] : chunk.records.size();
}

/// Puts the entries of `source` from `first` to `last` behind those of `target`.
template <class Chunk> void AppendEntries(Chunk& target, const Chunk& source, size_t first, size_t last) {
    const size_t begin = StartOf(source, first);
    const size_t end = StartOf(source, last);
    // Negative when the entries move to an earlier place.
    const auto shift = static_cast<ptrdiff_t>(target.records.size()) - static_cast<ptrdiff_t>(begin);
    target.records.insert(target.records.end(), source.records.begin() + static_cast<ptrdiff_t>(begin),
                          source.records.begin() + static_cast<ptrdiff_t>(end));
    for (size_t index = first; index < last; ++index)
        target.starts.push_back(static_cast<uint32_t>(source.starts[index] + shift));
}

/// The record of the entry as a list holds it.
Variant RecordOf(const Variant& entry) {
    Variant list;
    list.SetArray({&entry, 1});
    return list;
}

} // namespace

bool SortedList::KeyOrder::operator()(const Variant& a, const Variant& b) const {
    return IsVariantLess(a, b);
}

bool SortedList::KeyKinds::Admits(const Variant& key) const {
    using enum VariantKind;
    const VariantKind kind = key.GetKind();
    // NaN is ordered like every other key.
    if (!HasTotalOrder(kind) && !(IsFraction(kind) && !std::isnan(key.ToDouble())))
        return false;
    KeyKinds with = *this;
    with.Add(key);
    const auto has = [&](VariantKind each) { return with.Has(each); };
    const bool hasNumber = std::ranges::any_of(
        std::initializer_list{Bool, Int8, UInt8, Int16, UInt16, Int32, UInt32, Float, Double, Int64, UInt64}, has);
    const bool hasWideInteger = has(Int64) || has(UInt64);
    const bool hasBlock = has(Bytes) || has(Text);
    return !(has(Int64) && has(UInt64)) && !(hasWideInteger && (has(Float) || has(Double))) &&
           !(has(Bytes) && has(Text)) && !(hasNumber && hasBlock && with.mHasBlockOfNumberSize);
}

void SortedList::KeyKinds::Add(const Variant& key) {
    mKinds |= BitOf(key.GetKind());
    if (!IsNumber(key.GetKind()) && BlockSizeOf(key) == kNumberBytes)
        mHasBlockOfNumberSize = true;
}

std::optional<SortedList> SortedList::Learn(const Variant& list) {
    if (!list.IsArray())
        return std::nullopt;
    // A key that found no room would be taken for the empty one, which comes before all others.
    const VariantRoomCheck room;
    SortedList sorted;
    Variant previous;
    // The kinds of the keys ordered alike so far, which are all different, since keys of one kind that are ordered
    // alike are equal.
    uint32_t kindsOfRun = 0;
    bool isSorted = true;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        ParamDescriptor each = DescriptorOf(entry);
        const bool isFirst = sorted.mChunks.empty();
        if (isFirst)
            sorted.mID = each.id;
        const uint32_t kindBit = uint32_t{1} << static_cast<uint32_t>(each.key.GetKind());
        const bool startsRun = isFirst || IsVariantLess(previous, each.key);
        kindsOfRun = startsRun ? 0 : kindsOfRun;
        isSorted = each.id == sorted.mID && sorted.mKinds.Admits(each.key) && (kindsOfRun & kindBit) == 0 &&
                   (startsRun || !IsVariantLess(each.key, previous));
        if (isSorted) {
            sorted.Append(each.key, entry.whole, startsRun);
            sorted.mKinds.Add(each.key);
            kindsOfRun |= kindBit;
        }
        previous = std::move(each.key);
        return isSorted;
    });
    room.Confirm();
    if (!isSorted || Failed(end.result) || !end.isCanonical)
        return std::nullopt;
    return sorted;
}

void SortedList::Append(const Variant& key, Records entry, bool startsRun) {
    if (mChunks.empty())
        mChunks.emplace(Variant(), Chunk());
    else if (startsRun && std::prev(mChunks.end())->second.records.size() + entry.size() > kMaxChunkBytes)
        mChunks.emplace_hint(mChunks.end(), key, Chunk());
    Chunk& last = std::prev(mChunks.end())->second;
    const size_t start = last.records.size();
    Reserve(last.records, start + entry.size());
    last.records.resize(start + entry.size());
    std::memcpy(last.records.data() + start, entry.data(), entry.size());
    last.starts.push_back(static_cast<uint32_t>(start));
    mByteSize += entry.size();
}

bool SortedList::MayHold(const ParamDescriptor& descriptor) const {
    return descriptor.id == mID && mKinds.Has(descriptor.key.GetKind());
}

bool SortedList::Serves(const ParamDescriptor& descriptor) const {
    return mChunks.empty() ? KeyKinds().Admits(descriptor.key) : descriptor.id == mID && mKinds.Admits(descriptor.key);
}

std::pair<size_t, bool> SortedList::SearchChunk(const Chunk& chunk, const Variant& key) {
    const auto keyAt = [&](uint32_t start) { return KeyIn(chunk.records, start); };
    const auto place = std::ranges::lower_bound(chunk.starts, key, IsVariantLess, keyAt);
    // The keys ordered alike are few, one of each kind, and all in this chunk.
    for (auto each = place; each != chunk.starts.end(); ++each) {
        const Variant found = keyAt(*each);
        if (found == key)
            return {static_cast<size_t>(each - chunk.starts.begin()), true};
        if (IsVariantLess(key, found))
            break;
    }
    return {static_cast<size_t>(place - chunk.starts.begin()), false};
}

SortedList::Place SortedList::Search(const Variant& key) {
    const Chunks::iterator chunk = ChunkFor(mChunks, key);
    const auto [index, isEqual] = SearchChunk(chunk->second, key);
    return {chunk, index, isEqual};
}

Result SortedList::Find(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    const VariantRoomCheck room;
    // Keys of another kind are never equal to the list's.
    if (mChunks.empty() || !MayHold(descriptor))
        return kNothingToDo;
    const Chunk& chunk = ChunkFor(mChunks, descriptor.key)->second;
    const auto [index, isEqual] = SearchChunk(chunk, descriptor.key);
    if (isEqual)
        value = Variant::DecodeRecord(EntryIn(chunk.records, chunk.starts[index]).value);
    room.Confirm();
    return isEqual ? kOk : kNothingToDo;
}

Result SortedList::Set(const ParamDescriptor& descriptor, const Variant& value) {
    const VariantRoomCheck room;
    if (!Serves(descriptor))
        return kPackedFormOnly;
    const Variant entry = ParamValues::MakeEntry(descriptor.id, descriptor.key, value);
    const Variant record = RecordOf(entry);
    room.Confirm();
    if (!IsCanonicalEntry(entry))
        return kPackedFormOnly;
    if (mChunks.empty()) {
        SetFirst(descriptor, record.GetRecords(), room);
        return kOk;
    }

    const Place place = Search(descriptor.key);
    size_t replaced = 0;
    if (place.isEqual) {
        const Chunk& chunk = place.chunk->second;
        const EntryRecords match = EntryIn(chunk.records, chunk.starts[place.index]);
        const bool isUnchanged = Variant::DecodeRecord(match.value) == value;
        room.Confirm();
        if (isUnchanged)
            return kNothingToDo;
        replaced = match.whole.size();
    }
    // As packing would fail.
    if (mByteSize - replaced + record.GetRecords().size() > kMaxListBytes)
        return kOutOfMemory;
    Change(place, place.isEqual ? 1 : 0, record.GetRecords(), room);
    mKinds.Add(descriptor.key);
    return kOk;
}

Result SortedList::Remove(const ParamDescriptor& descriptor) {
    const VariantRoomCheck room;
    // Keys of another kind are never equal to the list's.
    if (mChunks.empty() || !MayHold(descriptor))
        return kNothingToDo;
    const Place place = Search(descriptor.key);
    room.Confirm();
    if (!place.isEqual)
        return kNothingToDo;
    Change(place, 1, {}, room);
    return kOk;
}

void SortedList::SetFirst(const ParamDescriptor& descriptor, Records entry, const VariantRoomCheck& room) {
    Chunks first;
    first.emplace(Variant(), Chunk{{entry.begin(), entry.end()}, {0}});
    room.Confirm();
    // Nothing from here on allocates.
    mChunks.merge(first);
    mID = descriptor.id;
    mKinds = KeyKinds();
    mKinds.Add(descriptor.key);
    mByteSize = entry.size();
}

void SortedList::Change(Place place, size_t count, Records entry, const VariantRoomCheck& room) {
    const Chunk& chunk = place.chunk->second;
    const auto growth = static_cast<ptrdiff_t>(entry.size()) -
                        static_cast<ptrdiff_t>(StartOf(chunk, place.index + count) - StartOf(chunk, place.index));
    Replacement replacement = Replace(place, count, entry);
    room.Confirm();
    // Nothing from here on allocates.
    if (!replacement.chunk.starts.empty()) {
        replacement.taker->second = std::move(replacement.chunk);
    } else {
        const bool wasFirst = replacement.taker == mChunks.begin();
        mChunks.erase(replacement.taker);
        // The next chunk is the first now. An empty key has no block, so this allocates nothing either.
        if (wasFirst && !mChunks.empty()) {
            Chunks::node_type first = mChunks.extract(mChunks.begin());
            first.key().Clear();
            mChunks.insert(std::move(first));
        }
    }
    if (replacement.joined != mChunks.end())
        mChunks.erase(replacement.joined);
    mChunks.merge(replacement.splitOff);
    mByteSize = static_cast<uint64_t>(static_cast<int64_t>(mByteSize) + growth);
}

SortedList::Replacement SortedList::Replace(Place place, size_t count, Records entry) {
    const Chunk& chunk = place.chunk->second;
    Replacement replacement{Chunk(), place.chunk, mChunks.end(), Chunks()};
    Chunk& changed = replacement.chunk;
    changed.records.reserve(chunk.records.size() + entry.size());
    changed.starts.reserve(chunk.starts.size() + 1);
    AppendEntries(changed, chunk, 0, place.index);
    if (!entry.empty()) {
        changed.starts.push_back(static_cast<uint32_t>(changed.records.size()));
        changed.records.insert(changed.records.end(), entry.begin(), entry.end());
    }
    AppendEntries(changed, chunk, place.index + count, chunk.starts.size());

    if (IsOversized(changed)) {
        replacement.splitOff = SplitOff(changed, place);
    } else if (!changed.starts.empty() && changed.records.size() < kMinChunkBytes) {
        const auto fits = [](const Chunk& a, const Chunk& b) {
            return a.records.size() + b.records.size() <= kMaxChunkBytes;
        };
        if (const auto next = std::next(place.chunk); next != mChunks.end() && fits(changed, next->second)) {
            AppendEntries(changed, next->second, 0, next->second.starts.size());
            replacement.joined = next;
        } else if (place.chunk != mChunks.begin() && fits(std::prev(place.chunk)->second, changed)) {
            const Chunk& previous = std::prev(place.chunk)->second;
            Chunk joined;
            joined.records.reserve(previous.records.size() + changed.records.size());
            AppendEntries(joined, previous, 0, previous.starts.size());
            AppendEntries(joined, changed, 0, changed.starts.size());
            replacement = {std::move(joined), std::prev(place.chunk), place.chunk, Chunks()};
        }
    }
    return replacement;
}

SortedList::Chunks SortedList::SplitOff(Chunk& changed, Place place) {
    // Keys that arrive in order fill one chunk after the other, rather than leaving each half full.
    const size_t last = changed.starts.size() - 1;
    const bool appends = place.index == last && std::next(place.chunk) == mChunks.end();
    const bool prepends = place.index == 0 && place.chunk == mChunks.begin();
    std::vector<Chunk> pieces;
    if (appends || prepends) {
        if (const std::optional<size_t> cut = CutNear(changed, appends ? last : 1))
            pieces.push_back(CutOff(changed, *cut));
    }
    // A piece that is still too large is halved in turn, from the first on, unless all its keys are ordered alike.
    for (size_t index = 0; index <= pieces.size();) {
        Chunk& piece = index == 0 ? changed : pieces[index - 1];
        const std::optional<size_t> cut = IsOversized(piece) ? CutNear(piece, MiddleOf(piece)) : std::nullopt;
        if (cut)
            pieces.insert(pieces.begin() + static_cast<ptrdiff_t>(index), CutOff(piece, *cut));
        else
            ++index;
    }
    Chunks splitOff;
    for (Chunk& piece : pieces)
        splitOff.emplace_hint(splitOff.end(), KeyIn(piece.records, 0), std::move(piece));
    return splitOff;
}

SortedList::Chunk SortedList::CutOff(Chunk& chunk, size_t first) {
    // Both parts are made anew, so that neither keeps room for the whole.
    Chunk front;
    Chunk back;
    AppendEntries(front, chunk, 0, first);
    AppendEntries(back, chunk, first, chunk.starts.size());
    chunk = std::move(front);
    return back;
}

std::optional<size_t> SortedList::CutNear(const Chunk& chunk, size_t index) {
    const auto mayCutAt = [&](size_t cut) {
        return cut > 0 && cut < chunk.starts.size() &&
               IsVariantLess(KeyIn(chunk.records, chunk.starts[cut - 1]), KeyIn(chunk.records, chunk.starts[cut]));
    };
    // Keys ordered alike are few, so this looks at few places unless there is none.
    for (size_t distance = 0; distance < chunk.starts.size(); ++distance) {
        if (mayCutAt(index + distance))
            return index + distance;
        if (distance <= index && mayCutAt(index - distance))
            return index - distance;
    }
    return std::nullopt;
}

Result SortedList::Pack(Variant& list) const try {
    std::vector<Records> pieces;
    pieces.reserve(mChunks.size());
    for (const auto& [key, chunk] : mChunks)
        pieces.emplace_back(chunk.records);
    return list.SetRecords(pieces) == VariantKind::Array ? kOk : kOutOfMemory;
} catch (const std::bad_alloc&) {
    return kOutOfMemory;
}

bool SortedList::IsPackedAs(const Variant& list) const {
    if (!list.IsArray())
        return false;
    Records rest = list.GetRecords();
    for (const auto& [key, chunk] : mChunks) {
        if (rest.size() < chunk.records.size() || !std::ranges::equal(rest.first(chunk.records.size()), chunk.records))
            return false;
        rest = rest.subspan(chunk.records.size());
    }
    return rest.empty();
}

} // namespace KeyedList
