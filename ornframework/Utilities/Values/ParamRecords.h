#pragma once

#include "ornframework/Utilities/Values/Variant.h"

#include <span>

namespace Orn {

inline constexpr int32_t kNoParamID = -1;

/// The batch is no array or has no such index, or there is nothing to build one from.
inline constexpr Result kNoSuchEntry = -4;
/// An entry is not an array with the right number of items.
inline constexpr Result kMalformedEntry = -7;

/// Addresses one value of a device.
struct ParamDescriptor {
    ParamDescriptor() = default;
    explicit ParamDescriptor(int32_t paramID) : id(paramID) {}
    ParamDescriptor(int32_t paramID, const Variant& paramKey) : id(paramID), key(paramKey) {}

    /// The entry [id, key].
    Variant ToVariant() const;

    bool operator==(const ParamDescriptor&) const = default;

    int32_t id = kNoParamID;
    /// Which instance of the parameter; empty where there is only one.
    Variant key;
};

static_assert(sizeof(ParamDescriptor) == 32, "The client library shares this layout.");

struct ParamValue {
    bool operator==(const ParamValue&) const = default;

    ParamDescriptor descriptor;
    Variant value;
};

/// A run of parameter ids.
struct ParamRange {
    bool operator==(const ParamRange&) const = default;

    int32_t first = kNoParamID;
    int32_t count = 0;
};

/// An array variant whose items, the entries, are small arrays. It starts without entries; `GetArrayCount` counts them.
///
/// `Set` replaces the entries. With nothing to set it answers kNoSuchEntry and changes nothing; when there is no room,
/// kOutOfMemory. `GetEntry` answers kOk, or else kNoSuchEntry or kMalformedEntry with kNoParamID as the id.
class ParamBatch : public Variant {
public:
    ParamBatch() { SetArray({}); }
    /// Reads any variant as a batch.
    explicit ParamBatch(const Variant& entries) : Variant(entries) {}

protected:
    template <class Record, class ToEntry> Result SetEntries(std::span<const Record> records, ToEntry toEntry);
    Result ReadEntry(uint32_t index, std::span<Variant> items) const;
};

/// Entries [first, count].
class ParamRanges : public ParamBatch {
public:
    using ParamBatch::ParamBatch;

    Result Set(std::span<const ParamRange> ranges);
    Result GetEntry(uint32_t index, ParamRange& range) const;
};

/// Entries [id, key].
class ParamDescriptors : public ParamBatch {
public:
    using ParamBatch::ParamBatch;

    Result Set(std::span<const ParamDescriptor> descriptors);
    /// Leaves exactly this one entry.
    Result SetDescriptor(int32_t id, const Variant& key);
    /// One entry with an empty key for every id of every range.
    Result SetFromRanges(std::span<const ParamRange> ranges);

    /// A failure leaves the key as it was.
    Result GetEntry(uint32_t index, ParamDescriptor& descriptor) const;
};

/// Entries [value, id, key].
class ParamValues : public ParamBatch {
public:
    using ParamBatch::ParamBatch;

    static Variant MakeEntry(int32_t id, const Variant& key, const Variant& value);

    Result Set(std::span<const ParamValue> values);
    /// Appends one entry. kOk or kOutOfMemory.
    Result Add(int32_t id, const Variant& key, const Variant& value);

    /// A failure empties `value` and leaves `key` as it was.
    Result GetEntry(uint32_t index, Variant& value, int32_t& id, Variant& key) const;

    /// All entries but the malformed ones, in one pass; `GetEntry` walks the batch from its start each time.
    Array<ParamValue> GetEntries() const;
};

} // namespace Orn
