#include "DeviceControl/Model/SortedList.h"

#include "DeviceControl/Model/EntryRecords.h"
#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>
#include <cstring>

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
/// A chunk's storage grows by an eighth, in whole steps of this many bytes, so that it holds little more than its
/// entries and is seldom copied.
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

/// The chunk whose range holds the key: the last one whose key is not greater, or else the first.
template <class Chunks> auto ChunkFor(Chunks& chunks, const Variant& key) {
    const auto after = chunks.upper_bound(key);
    return after == chunks.begin() ? after : std::prev(after);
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

std::optional<SortedList> SortedList::Learn(const Variant& list) {
    if (!list.IsArray())
        return std::nullopt;
    SortedList sorted;
    Variant previous;
    bool isSorted = true;
    const ListEnd end = ScanEntries(list, [&](const EntryRecords& entry) {
        ParamDescriptor each = DescriptorOf(entry);
        const bool isFirst = sorted.mChunks.empty();
        if (isFirst) {
            sorted.mID = each.id;
            sorted.mKeyKind = each.key.GetKind();
        }
        isSorted = HasTotalOrder(each.key.GetKind()) && each.id == sorted.mID &&
                   each.key.GetKind() == sorted.mKeyKind && (isFirst || IsVariantLess(previous, each.key));
        if (isSorted)
            sorted.Append(each.key, entry.whole);
        previous = std::move(each.key);
        return isSorted;
    });
    if (!isSorted || Failed(end.result) || !end.isCanonical)
        return std::nullopt;
    return sorted;
}

void SortedList::Append(const Variant& key, Records entry) {
    if (mChunks.empty() || std::prev(mChunks.end())->second.records.size() + entry.size() > kMaxChunkBytes)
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
    return descriptor.id == mID && descriptor.key.GetKind() == mKeyKind;
}

bool SortedList::Serves(const ParamDescriptor& descriptor) const {
    return mChunks.empty() ? HasTotalOrder(descriptor.key.GetKind()) : MayHold(descriptor);
}

std::pair<size_t, bool> SortedList::SearchChunk(const Chunk& chunk, const Variant& key) {
    const auto keyAt = [&](uint32_t start) { return KeyIn(chunk.records, start); };
    const auto place = std::ranges::lower_bound(chunk.starts, key, IsVariantLess, keyAt);
    return {static_cast<size_t>(place - chunk.starts.begin()), place != chunk.starts.end() && keyAt(*place) == key};
}

SortedList::Place SortedList::Search(const Variant& key) {
    const Chunks::iterator chunk = ChunkFor(mChunks, key);
    const auto [index, isEqual] = SearchChunk(chunk->second, key);
    return {chunk, index, isEqual};
}

Result SortedList::Find(const ParamDescriptor& descriptor, Variant& value) const {
    value.Clear();
    // Keys of another kind are never equal to the list's.
    if (mChunks.empty() || !MayHold(descriptor))
        return kNothingToDo;
    const Chunk& chunk = ChunkFor(mChunks, descriptor.key)->second;
    const auto [index, isEqual] = SearchChunk(chunk, descriptor.key);
    if (isEqual)
        value = Variant::DecodeRecord(EntryIn(chunk.records, chunk.starts[index]).value);
    return isEqual ? kOk : kNothingToDo;
}

Result SortedList::Set(const ParamDescriptor& descriptor, const Variant& value) {
    if (!Serves(descriptor))
        return kPackedFormOnly;
    const Variant entry = ParamValues::MakeEntry(descriptor.id, descriptor.key, value);
    if (!IsCanonicalEntry(entry))
        return kPackedFormOnly;
    const Variant record = RecordOf(entry);
    if (!record.IsArray())
        return kOutOfMemory;
    if (mChunks.empty()) {
        mID = descriptor.id;
        mKeyKind = descriptor.key.GetKind();
        Append(descriptor.key, record.GetRecords());
        return kOk;
    }

    Place place = Search(descriptor.key);
    size_t replaced = 0;
    if (place.isEqual) {
        const Chunk& chunk = place.chunk->second;
        const EntryRecords match = EntryIn(chunk.records, chunk.starts[place.index]);
        if (Variant::DecodeRecord(match.value) == value)
            return kNothingToDo;
        replaced = match.whole.size();
    }
    // As packing would fail.
    if (mByteSize - replaced + record.GetRecords().size() > kMaxListBytes)
        return kOutOfMemory;
    if (!place.isEqual && IsVariantLess(descriptor.key, place.chunk->first)) {
        // A new first key: the first chunk's key stays no greater than its keys.
        auto node = mChunks.extract(place.chunk);
        node.key() = descriptor.key;
        place.chunk = mChunks.insert(std::move(node)).position;
    }
    Splice(place, place.isEqual ? 1 : 0, record.GetRecords());
    Rebalance(place);
    return kOk;
}

Result SortedList::Remove(const ParamDescriptor& descriptor) {
    // Keys of another kind are never equal to the list's.
    if (mChunks.empty() || !MayHold(descriptor))
        return kNothingToDo;
    const Place place = Search(descriptor.key);
    if (!place.isEqual)
        return kNothingToDo;
    Splice(place, 1, {});
    Rebalance(place);
    return kOk;
}

void SortedList::Splice(Place place, size_t count, Records entry) {
    std::vector<std::byte>& records = place.chunk->second.records;
    std::vector<uint32_t>& starts = place.chunk->second.starts;
    const auto startAt = [&](size_t index) { return index < starts.size() ? starts[index] : records.size(); };
    const size_t begin = startAt(place.index);
    const size_t end = startAt(place.index + count);
    // Negative when the chunk shrinks.
    const auto growth = static_cast<ptrdiff_t>(entry.size()) - static_cast<ptrdiff_t>(end - begin);
    Reserve(records, static_cast<size_t>(static_cast<ptrdiff_t>(records.size()) + growth));
    if (growth > 0)
        records.insert(records.begin() + static_cast<ptrdiff_t>(end), static_cast<size_t>(growth), std::byte{});
    else
        records.erase(records.begin() + static_cast<ptrdiff_t>(end) + growth,
                      records.begin() + static_cast<ptrdiff_t>(end));
    if (!entry.empty())
        std::memcpy(records.data() + begin, entry.data(), entry.size());

    const auto first = starts.begin() + static_cast<ptrdiff_t>(place.index);
    auto later = starts.erase(first, first + static_cast<ptrdiff_t>(count));
    if (!entry.empty())
        later = starts.insert(later, static_cast<uint32_t>(begin)) + 1;
    for (; later != starts.end(); ++later)
        *later = static_cast<uint32_t>(*later + growth);
    mByteSize = static_cast<uint64_t>(static_cast<int64_t>(mByteSize) + growth);
}

void SortedList::Rebalance(Place changed) {
    Chunk& chunk = changed.chunk->second;
    if (chunk.starts.empty()) {
        mChunks.erase(changed.chunk);
        return;
    }
    if (IsOversized(chunk)) {
        // Keys that arrive in order fill one chunk after the other, rather than leaving each half full.
        const size_t last = chunk.starts.size() - 1;
        const bool appends = changed.index == last && std::next(changed.chunk) == mChunks.end();
        const bool prepends = changed.index == 0 && changed.chunk == mChunks.begin();
        const Chunks::iterator stop = std::next(changed.chunk);
        if (appends || prepends)
            Split(changed.chunk, appends ? last : 1);
        // A piece that is still too large is halved in turn.
        for (Chunks::iterator each = changed.chunk; each != stop;) {
            if (IsOversized(each->second))
                Split(each, MiddleOf(each->second));
            else
                ++each;
        }
        return;
    }
    if (chunk.records.size() < kMinChunkBytes) {
        if (const Chunks::iterator next = std::next(changed.chunk); next != mChunks.end() && Join(changed.chunk, next))
            return;
        if (changed.chunk != mChunks.begin())
            Join(std::prev(changed.chunk), changed.chunk);
    }
}

SortedList::Chunks::iterator SortedList::Split(Chunks::iterator chunk, size_t first) {
    Chunk& whole = chunk->second;
    const uint32_t offset = whole.starts[first];
    Chunk part;
    part.records.assign(whole.records.begin() + offset, whole.records.end());
    part.starts.reserve(whole.starts.size() - first);
    for (auto start = whole.starts.begin() + static_cast<ptrdiff_t>(first); start != whole.starts.end(); ++start)
        part.starts.push_back(*start - offset);
    whole.records.resize(offset);
    whole.starts.resize(first);
    if (whole.records.capacity() - whole.records.size() > whole.records.size() / kChunkGrowthShare + kChunkGrowthStep)
        whole.records.shrink_to_fit();
    Variant key = KeyIn(part.records, 0);
    return mChunks.emplace_hint(std::next(chunk), std::move(key), std::move(part));
}

bool SortedList::Join(Chunks::iterator chunk, Chunks::iterator next) {
    Chunk& first = chunk->second;
    const Chunk& second = next->second;
    const size_t offset = first.records.size();
    if (offset + second.records.size() > kMaxChunkBytes)
        return false;
    Reserve(first.records, offset + second.records.size());
    first.records.insert(first.records.end(), second.records.begin(), second.records.end());
    for (const uint32_t start : second.starts)
        first.starts.push_back(static_cast<uint32_t>(offset + start));
    mChunks.erase(next);
    return true;
}

Result SortedList::Pack(Variant& list) const {
    std::vector<Records> pieces;
    pieces.reserve(mChunks.size());
    for (const auto& [key, chunk] : mChunks)
        pieces.emplace_back(chunk.records);
    return list.SetRecords(pieces) == VariantKind::Array ? kOk : kOutOfMemory;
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
