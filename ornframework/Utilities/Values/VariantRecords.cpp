#include "ornframework/Utilities/Values/Variant.h"

#include "ornframework/Utilities/Values/VariantEx.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace Orn {
namespace {

enum class RecordFormat : uint32_t { OldKinds, Current };

struct RecordHeader {
    /// With the header.
    uint32_t size;
    RecordFormat format;
    uint32_t kind;
};

constexpr uint32_t kHeaderSize = 12;
static_assert(sizeof(RecordHeader) == kHeaderSize);

/// Nothing when fewer bytes than a header are available.
std::optional<RecordHeader> ReadHeader(const void* record, size_t available) {
    if (!record || available < kHeaderSize)
        return std::nullopt;
    RecordHeader header;
    std::memcpy(&header, record, kHeaderSize);
    return header;
}

std::optional<VariantKind> KindOfRecord(const RecordHeader& header) {
    using enum VariantKind;
    constexpr VariantKind kOldKinds[] = {Empty,           Bool,  Int32, Int64, Float, Double, Reference,
                                         OpaqueReference, Bytes, Text,  Array};
    if (header.format == RecordFormat::Current && VariantKind{header.kind} <= Array)
        return VariantKind{header.kind};
    if (header.format == RecordFormat::OldKinds && header.kind < std::size(kOldKinds))
        return kOldKinds[header.kind];
    return std::nullopt;
}

/// Whether the payload can be handed to `SetValue`, which tests the size of a number itself.
bool PayloadSuits(VariantKind kind, std::span<const std::byte> payload) {
    switch (kind) {
    case VariantKind::Empty:
        return payload.empty();
    case VariantKind::Array:
        return true;
    case VariantKind::Text:
        return std::ranges::find(payload, std::byte{0}) != payload.end();
    default:
        return !payload.empty();
    }
}

std::span<const std::byte> PayloadOf(const Variant& value) {
    uint32_t size = 0;
    const auto* const data = static_cast<const std::byte*>(value.GetData(size));
    return {data, data ? size : 0};
}

/// Answers the address behind the record.
std::byte* WriteRecord(const Variant& value, std::byte* target) {
    const auto payload = PayloadOf(value);
    const RecordHeader header{static_cast<uint32_t>(kHeaderSize + payload.size()), RecordFormat::Current,
                              static_cast<uint32_t>(value.GetKind())};
    std::memcpy(target, &header, kHeaderSize);
    return std::ranges::copy(payload, target + kHeaderSize).out;
}

const Variant& AsVariant(const Variant& item) {
    return item;
}

const Variant& AsVariant(const Variant* item) {
    return *item;
}

} // namespace

template <class Items> VariantKind Variant::Pack(ByteSpan firstRecords, const Items& items) {
    uint64_t size = firstRecords.size();
    for (const auto& item : items)
        size += kHeaderSize + uint64_t{PayloadOf(AsVariant(item)).size()};

    // Packed aside, since this variant may be among the items.
    Variant packed;
    if (size > UINT32_MAX) {
        NoteShortage();
    } else if (packed.StoreBlock(VariantKind::Array, nullptr, static_cast<uint32_t>(size)) == VariantKind::Array) {
        std::byte* target = std::ranges::copy(firstRecords, packed.GetAddress()).out;
        for (const auto& item : items)
            target = WriteRecord(AsVariant(item), target);
    }
    return Assign(packed);
}

VariantKind Variant::SetArray(std::span<const Variant> items) {
    return Pack({}, items);
}

VariantKind Variant::SetArrayFromPointers(std::span<const Variant* const> items) {
    return Pack({}, items);
}

VariantKind Variant::SetArrayFromVariantEx(std::span<const VariantEx> items) {
    return Pack({}, items);
}

VariantKind Variant::AddArrayItem(const Variant& item) {
    return Pack(GetRecords(), std::span(&item, 1));
}

Variant::ByteSpan Variant::TakeRecord(ByteSpan& records) {
    uint32_t size = 0;
    if (records.size() > sizeof size)
        std::memcpy(&size, records.data(), sizeof size);
    if (size < kHeaderSize)
        return {};
    const ByteSpan record = records.first(std::min<size_t>(size, records.size()));
    records = records.subspan(record.size());
    return record;
}

uint32_t Variant::GetArrayCount() const {
    uint32_t count = 0;
    for (ByteSpan records = GetRecords(); !TakeRecord(records).empty();)
        ++count;
    return count;
}

Result Variant::GetArrayItem(uint32_t index, Variant& item) const {
    ByteSpan records = GetRecords();
    ByteSpan record = TakeRecord(records);
    for (; index > 0 && !record.empty(); --index)
        record = TakeRecord(records);

    // Decoded aside, since `item` may be this variant.
    item = DecodeRecord(record);
    return record.size() < kHeaderSize ? kNoSuchItem : kOk;
}

std::optional<Variant::ByteSpan> Variant::GetArrayRecords(ByteSpan record) {
    // The test of `Deserialize`, which takes any payload for an array.
    const std::optional<RecordHeader> header = ReadHeader(record.data(), record.size());
    if (!header || KindOfRecord(*header) != VariantKind::Array || header->size < kHeaderSize ||
        header->size > record.size())
        return std::nullopt;
    return record.subspan(kHeaderSize, header->size - kHeaderSize);
}

bool Variant::IsCanonicalRecord(ByteSpan record) {
    const std::optional<RecordHeader> read = ReadHeader(record.data(), record.size());
    if (!read)
        return false;
    const RecordHeader& header = *read;
    if (header.format != RecordFormat::Current || header.size != record.size() ||
        VariantKind{header.kind} > VariantKind::Array)
        return false;
    const ByteSpan payload = record.subspan(kHeaderSize);
    switch (VariantKind{header.kind}) {
    case VariantKind::Reference:
    case VariantKind::OpaqueReference:
        return false;
    case VariantKind::Text:
        // A text ends at its first terminator.
        return !payload.empty() && std::ranges::find(payload, std::byte{0}) == payload.end() - 1;
    case VariantKind::Bytes:
    case VariantKind::Array:
        return PayloadSuits(VariantKind{header.kind}, payload);
    default: {
        Variant number;
        return Succeeded(Deserialize(number, record.data(), header.size));
    }
    }
}

VariantKind Variant::SetRecords(std::span<const ByteSpan> pieces) {
    uint64_t size = 0;
    for (const ByteSpan& piece : pieces)
        size += piece.size();

    // The new block is filled before the old one goes, since a piece may lie in it.
    void* const block = size > 0 && size <= UINT32_MAX ? AllocateStorage(static_cast<uint32_t>(size)) : nullptr;
    if (block) {
        auto* target = static_cast<std::byte*>(block);
        for (const ByteSpan& piece : pieces) {
            // Not std::ranges::copy, which GCC 12 compiles to a loop a byte at a time here.
            if (!piece.empty())
                std::memcpy(target, piece.data(), piece.size());
            target += piece.size();
        }
    }
    if (size > 0 && !block) {
        NoteShortage();
        return VariantKind::Empty;
    }
    Clear();
    mValue = reinterpret_cast<uintptr_t>(block);
    mByteSize = static_cast<uint32_t>(size);
    return mKind = VariantKind::Array;
}

Result Variant::Deserialize(Variant& value, const void* record, uint32_t available) {
    const std::optional<RecordHeader> read = ReadHeader(record, available);
    if (!read)
        return kFailure;
    const RecordHeader& header = *read;
    const std::optional<VariantKind> kind = KindOfRecord(header);
    if (!kind || header.size < kHeaderSize || header.size > available)
        return kFailure;

    const ByteSpan payload(static_cast<const std::byte*>(record) + kHeaderSize, header.size - kHeaderSize);
    if (!PayloadSuits(*kind, payload))
        return kFailure;
    return value.SetValue(*kind, payload.data(), header.size - kHeaderSize) == *kind ? kOk : kFailure;
}

Variant Variant::DecodeRecord(ByteSpan record) {
    Variant item;
    Deserialize(item, record.data(), static_cast<uint32_t>(record.size()));
    return item;
}

} // namespace Orn
