#pragma once

#include "ornframework/ObjectBase/Result.h"
#include "ornframework/Utilities/Storage/Array.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <type_traits>

namespace Orn {

class VariantEx;

/// The numbers are part of the serialised record.
enum class VariantKind : uint32_t {
    Empty,
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Float,
    Double,
    Int64,
    UInt64,
    /// A block that the variant does not own. Only the client library makes these two.
    Reference,
    /// As `Reference`, and not readable through `GetBytes`.
    OpaqueReference,
    Bytes,
    /// UTF-8. The byte size counts the terminator.
    Text,
    /// The serialised records of the items, one after the other.
    Array,
};

/// A value of one of the kinds above. Copies are deep. It has no lock.
///
/// The client library reads the fields and calls the virtual operations of variants that it is handed, and hands
/// over variants of its own. So their order is fixed, no virtual operation may be added or raise an exception, and a
/// block never passes from one variant to another.
///
/// A serialised record is its own size, a format number and the kind, each in 32 bits, then the bytes of `GetData`.
/// It may start at any address.
class Variant {
public:
    static constexpr Result kNoSuchItem = -1;

    constexpr Variant() = default;

    /// The kind is that of the argument's type.
    template <class T>
    requires std::is_arithmetic_v<T>
    explicit Variant(T number) { SetValue(KindOf<T>(), &number, sizeof number); }

    Variant(const Variant& other) { Assign(other); }
    Variant& operator=(const Variant& other);

    /// Not virtual, because GCC would give it two slots of the table. `Destroy` has its one.
    ~Variant() { Clear(); }

    static Variant FromString(const char* text);
    static Variant FromBytes(const void* data, uint32_t size);
    static Variant FromArray(std::initializer_list<Variant> items);

    // The table

    /// Runs the destructor and, when bit 0 of `flags` is set, frees the object. Answers its address.
    virtual void* Destroy(uint32_t flags);

    /// Fractions are rounded half away from zero, and integers keep their low bits. A block gives its first bytes, a
    /// text its length, and an array 0; `ToBool` tells whether any of these holds something.
    virtual bool ToBool() const;
    virtual int8_t ToInt8() const;
    virtual int16_t ToInt16() const;
    virtual int32_t ToInt32() const;
    virtual int64_t ToInt64() const;
    virtual uint8_t ToUInt8() const;
    virtual uint16_t ToUInt16() const;
    virtual uint32_t ToUInt32() const;
    virtual uint64_t ToUInt64() const;
    virtual float ToFloat() const;
    virtual double ToDouble() const;

    /// The bytes of the number, or the block.
    virtual const void* GetData(uint32_t& size) const;
    /// As `GetData`, but nothing for an opaque reference or an array.
    virtual const void* GetBytes(uint32_t& size) const;
    /// Null unless the kind is `Text`.
    virtual const char* GetString() const;

protected:
    /// Null when there is no room. A variant has one block at a time.
    virtual void* AllocateStorage(uint32_t size);
    virtual void FreeStorage(void* block);

public:
    // Reading

    VariantKind GetKind() const { return mKind; }
    bool IsEmpty() const { return mKind == VariantKind::Empty; }
    bool IsArray() const { return mKind == VariantKind::Array; }

    /// The size of the block; 0 for a number.
    uint32_t GetByteSize() const { return mByteSize; }
    /// The bits of the number with zeros above them, or the address of the block.
    uint64_t GetRawValue() const { return mValue; }

    /// Different kinds are never equal. References are equal when they refer to the same block.
    bool operator==(const Variant& other) const;

    // Setting. The source may be this variant or lie in it. Each answers the new kind, which is `Empty` when there
    // is no room.

    void Clear();
    VariantKind Assign(const Variant& source);

    /// A number needs exactly its own size, and a text its terminator. A reference becomes `Bytes`.
    VariantKind SetValue(VariantKind kind, const void* data, uint32_t size);
    /// Null data gives zeros.
    VariantKind SetBlock(const void* data, uint32_t size);
    VariantKind SetString(const char* text);

    VariantKind SetArray(std::span<const Variant> items);
    VariantKind SetArrayFromPointers(std::span<const Variant* const> items);
    VariantKind SetArrayFromVariantEx(std::span<const VariantEx> items);

    // Arrays and records

    /// 0 for any other kind. A record with an impossible size ends the array.
    uint32_t GetArrayCount() const;

    /// kOk, or kNoSuchItem with `item` empty. An item that cannot be decoded reads as empty, except a record of a
    /// reference kind, which reads as an owned copy of its bytes. This walks the array from its start; `GetArray`
    /// takes all items in one pass.
    Result GetArrayItem(uint32_t index, Variant& item) const;

    /// Replaces `items`. kInvalidArgument unless this variant is an array or empty.
    template <std::derived_from<Variant> T> Result GetArray(Array<T>& items) const;

    /// Decodes one record, reading no more than `available` bytes. kFailure for a malformed one, and for a reference,
    /// which arrives as `Bytes` all the same.
    static Result Deserialize(Variant& value, const void* record, uint32_t available);

    // Records read in place, without decoding the items

    using ByteSpan = std::span<const std::byte>;

    /// The records of the items; empty unless this is an array.
    ByteSpan GetRecords() const { return IsArray() ? GetBlock() : ByteSpan(); }
    /// The value of one record; empty for a malformed one.
    static Variant DecodeRecord(ByteSpan record);
    /// Takes the first record off `records`; empty at the end. A record that claims too much gets what is left.
    static ByteSpan TakeRecord(ByteSpan& records);
    /// The items' records of a record that decodes to an array; nothing for any other.
    static std::optional<ByteSpan> GetArrayRecords(ByteSpan record);
    /// Whether the record is the very one that writing its decoded value gives: format, size and payload as written.
    static bool IsCanonicalRecord(ByteSpan record);
    /// An array whose records are the pieces, one after the other. Without room the variant stays as it was.
    VariantKind SetRecords(std::span<const ByteSpan> pieces);

    /// How many blocks variants have found no room for, or found too large for one variant, in every thread. It wraps
    /// around, and is only compared for a change.
    static uint32_t CountShortages();

protected:
    /// Any other kind counts as an array without items.
    VariantKind AddArrayItem(const Variant& item);

    template <class Self> static void* DestroyAs(Self* self, uint32_t flags);

private:
    template <class T> static constexpr VariantKind KindOf();

    template <class Items> VariantKind Pack(ByteSpan firstRecords, const Items& items);

    bool OwnsBlock() const { return mKind >= VariantKind::Bytes; }
    std::byte* GetAddress() const { return reinterpret_cast<std::byte*>(static_cast<uintptr_t>(mValue)); }
    ByteSpan GetBlock() const { return GetAddress() ? ByteSpan(GetAddress(), mByteSize) : ByteSpan(); }
    VariantKind StoreBlock(VariantKind kind, const void* data, uint32_t size);
    static void NoteShortage();

    template <class T> T ReadAs() const;
    bool IsFraction() const { return mKind == VariantKind::Float || mKind == VariantKind::Double; }
    double GetFraction() const;
    double GetRoundedFraction() const;
    uint64_t GetIntegerBits() const;
    int32_t GetLow32() const;
    template <class Real> Real ToReal() const;

    uint64_t mValue = 0;
    uint32_t mByteSize = 0;
    VariantKind mKind = VariantKind::Empty;
};

static_assert(sizeof(Variant) == 24 && alignof(Variant) == 8, "The client library shares this layout.");

/// Tells whether a variant has found no room for its block since the check was made. A setter answers `Empty` without
/// room, and a copy comes out empty; work that makes many variants asks once, before it keeps what it made, rather than
/// testing each of them. A shortage in another thread counts too, so that work done while memory runs short may be
/// refused although its own variants were whole, but never kept with one that is not.
class VariantRoomCheck {
public:
    VariantRoomCheck() : mShortagesBefore(Variant::CountShortages()) {}

    bool IsShort() const { return Variant::CountShortages() != mShortagesBefore; }
    /// Raises std::bad_alloc when it is short.
    void Confirm() const;

private:
    uint32_t mShortagesBefore;
};

template <class T> constexpr VariantKind Variant::KindOf() {
    using enum VariantKind;
    static_assert(sizeof(T) <= sizeof(uint64_t));
    if constexpr (std::is_same_v<T, bool>) {
        return Bool;
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::is_same_v<T, float> ? Float : Double;
    } else {
        constexpr VariantKind kSigned[] = {Int8, Int16, Int32, Int64};
        constexpr VariantKind kUnsigned[] = {UInt8, UInt16, UInt32, UInt64};
        return (std::is_signed_v<T> ? kSigned : kUnsigned)[std::countr_zero(sizeof(T))];
    }
}

template <std::derived_from<Variant> T> Result Variant::GetArray(Array<T>& items) const {
    const Result result = IsArray() || IsEmpty() ? kOk : kInvalidArgument;
    // This variant may be one of `items`.
    Array<T> unpacked;
    unpacked.SetCount(GetArrayCount());
    ByteSpan records = GetRecords();
    for (T& item : unpacked) {
        const ByteSpan record = TakeRecord(records);
        Deserialize(item, record.data(), static_cast<uint32_t>(record.size()));
    }
    items = std::move(unpacked);
    return result;
}

template <class Self> void* Variant::DestroyAs(Self* self, uint32_t flags) {
    constexpr uint32_t kFreeMemory = 1;
    const auto address = reinterpret_cast<uintptr_t>(self);
    self->Self::~Self();
    if (flags & kFreeMemory)
        ::operator delete(self);
    return reinterpret_cast<void*>(address);
}

} // namespace Orn
