#include "ornframework/Utilities/Values/Variant.h"

#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace Orn {
namespace {

static_assert(std::endian::native == std::endian::little);

/// 0 for a kind that is no number.
uint32_t NumberSize(VariantKind kind) {
    using enum VariantKind;
    switch (kind) {
    case Bool:
    case Int8:
    case UInt8:
        return sizeof(int8_t);
    case Int16:
    case UInt16:
        return sizeof(int16_t);
    case Int32:
    case UInt32:
    case Float:
        return sizeof(int32_t);
    case Double:
    case Int64:
    case UInt64:
        return sizeof(int64_t);
    default:
        return 0;
    }
}

bool HasBlock(VariantKind kind) {
    return kind >= VariantKind::Reference && kind <= VariantKind::Array;
}

/// Halves away from zero, added in the precision of `Real`.
template <class Real> double RoundIn(Real value) {
    return std::trunc(value < 0 ? value - Real{0.5} : value + Real{0.5});
}

constexpr double kTwoTo63 = 9223372036854775808.0;

/// Held within the range. NaN gives the lowest value.
int64_t WholeToInt64(double whole) {
    if (whole >= kTwoTo63)
        return INT64_MAX;
    return whole >= -kTwoTo63 ? static_cast<int64_t>(whole) : INT64_MIN;
}

uint64_t WholeToUInt64(double whole) {
    if (whole >= 2 * kTwoTo63)
        return UINT64_MAX;
    return whole >= kTwoTo63 ? static_cast<uint64_t>(whole) : static_cast<uint64_t>(WholeToInt64(whole));
}

// Of every thread. A thread-local count would be made by an allocation of its own on the first use in a thread, which
// is the allocation that may fail.
std::atomic<uint32_t> sShortages = 0;

bool LiesIn(std::span<const std::byte> block, const void* address) {
    const std::less<const void*> before;
    return !before(address, block.data()) && before(address, block.data() + block.size());
}

} // namespace

Variant& Variant::operator=(const Variant& other) {
    Assign(other);
    return *this;
}

Variant Variant::FromString(const char* text) {
    Variant value;
    value.SetString(text);
    return value;
}

Variant Variant::FromBytes(const void* data, uint32_t size) {
    Variant value;
    value.SetBlock(data, size);
    return value;
}

Variant Variant::FromArray(std::initializer_list<Variant> items) {
    Variant value;
    value.SetArray(items);
    return value;
}

void* Variant::Destroy(uint32_t flags) {
    return DestroyAs(this, flags);
}

template <class T> T Variant::ReadAs() const {
    T number;
    std::memcpy(&number, &mValue, sizeof number);
    return number;
}

double Variant::GetFraction() const {
    return mKind == VariantKind::Float ? ReadAs<float>() : ReadAs<double>();
}

double Variant::GetRoundedFraction() const {
    return mKind == VariantKind::Float ? RoundIn(ReadAs<float>()) : RoundIn(ReadAs<double>());
}

// What every kind but the fractions is as an integer, signed numbers sign-extended.
uint64_t Variant::GetIntegerBits() const {
    using enum VariantKind;
    switch (mKind) {
    case Int8:
        return static_cast<uint64_t>(ReadAs<int8_t>());
    case Int16:
        return static_cast<uint64_t>(ReadAs<int16_t>());
    case Int32:
        return static_cast<uint64_t>(ReadAs<int32_t>());
    case Reference:
    case OpaqueReference:
    case Bytes: {
        uint64_t bits = 0;
        const auto block = GetBlock();
        std::copy_n(block.begin(), std::min(block.size(), sizeof bits), reinterpret_cast<std::byte*>(&bits));
        return bits;
    }
    case Text:
        return mByteSize > 0 ? mByteSize - 1 : 0;
    default:
        return NumberSize(mKind) > 0 ? mValue : 0;
    }
}

int32_t Variant::GetLow32() const {
    return IsFraction() ? RoundToInt(GetFraction()) : static_cast<int32_t>(GetIntegerBits());
}

bool Variant::ToBool() const {
    switch (mKind) {
    case VariantKind::Reference:
    case VariantKind::OpaqueReference:
        return GetAddress() != nullptr;
    case VariantKind::Bytes:
    case VariantKind::Array:
        return mByteSize != 0;
    default:
        return IsFraction() ? GetFraction() != 0 : GetIntegerBits() != 0;
    }
}

int8_t Variant::ToInt8() const {
    return static_cast<int8_t>(mKind == VariantKind::Bool ? ToBool() : GetLow32());
}

int16_t Variant::ToInt16() const {
    return static_cast<int16_t>(GetLow32());
}

int32_t Variant::ToInt32() const {
    return GetLow32();
}

int64_t Variant::ToInt64() const {
    return IsFraction() ? WholeToInt64(GetRoundedFraction()) : static_cast<int64_t>(GetIntegerBits());
}

uint8_t Variant::ToUInt8() const {
    return static_cast<uint8_t>(ToInt8());
}

uint16_t Variant::ToUInt16() const {
    // The one conversion that does not extend a sign.
    return mKind == VariantKind::Int8 ? ReadAs<uint8_t>() : static_cast<uint16_t>(GetLow32());
}

uint32_t Variant::ToUInt32() const {
    return static_cast<uint32_t>(IsFraction() ? WholeToUInt64(RoundIn(GetFraction())) : GetIntegerBits());
}

uint64_t Variant::ToUInt64() const {
    return IsFraction() ? WholeToUInt64(GetRoundedFraction()) : GetIntegerBits();
}

template <class Real> Real Variant::ToReal() const {
    if (IsFraction())
        return static_cast<Real>(GetFraction());
    if (mKind == VariantKind::UInt64)
        return static_cast<Real>(mValue);
    return static_cast<Real>(static_cast<int64_t>(GetIntegerBits()));
}

float Variant::ToFloat() const {
    return HasBlock(mKind) ? static_cast<float>(ToInt32()) : ToReal<float>();
}

double Variant::ToDouble() const {
    return HasBlock(mKind) ? static_cast<double>(ToInt64()) : ToReal<double>();
}

const void* Variant::GetData(uint32_t& size) const {
    if (HasBlock(mKind)) {
        size = mByteSize;
        return GetAddress();
    }
    size = NumberSize(mKind);
    return size > 0 ? &mValue : nullptr;
}

const void* Variant::GetBytes(uint32_t& size) const {
    size = 0;
    return mKind == VariantKind::OpaqueReference || IsArray() ? nullptr : GetData(size);
}

const char* Variant::GetString() const {
    return mKind == VariantKind::Text ? reinterpret_cast<const char*>(GetAddress()) : nullptr;
}

uint32_t Variant::CountShortages() {
    return sShortages.load(std::memory_order_relaxed);
}

void Variant::NoteShortage() {
    sShortages.fetch_add(1, std::memory_order_relaxed);
}

void VariantRoomCheck::Confirm() const {
    if (IsShort())
        throw std::bad_alloc();
}

void* Variant::AllocateStorage(uint32_t size) {
    return std::malloc(size);
}

void Variant::FreeStorage(void* block) {
    std::free(block);
}

bool Variant::operator==(const Variant& other) const {
    if (mKind != other.mKind || mKind > VariantKind::Array)
        return false;
    if (IsFraction())
        return GetFraction() == other.GetFraction();
    if (OwnsBlock())
        return std::ranges::equal(GetBlock(), other.GetBlock());
    if (HasBlock(mKind))
        return GetAddress() == other.GetAddress() && mByteSize == other.mByteSize;
    return std::memcmp(&mValue, &other.mValue, NumberSize(mKind)) == 0;
}

void Variant::Clear() {
    if (OwnsBlock())
        FreeStorage(GetAddress());
    mValue = 0;
    mByteSize = 0;
    mKind = VariantKind::Empty;
}

VariantKind Variant::Assign(const Variant& source) {
    if (&source == this)
        return mKind;
    if (source.OwnsBlock())
        return StoreBlock(source.mKind, source.GetAddress(), source.mByteSize);
    Clear();
    mValue = source.mValue;
    mByteSize = source.mByteSize;
    return mKind = source.mKind;
}

VariantKind Variant::SetValue(VariantKind kind, const void* data, uint32_t size) {
    if (kind == VariantKind::Text)
        return SetString(static_cast<const char*>(data));
    if (HasBlock(kind))
        return StoreBlock(kind == VariantKind::Array ? kind : VariantKind::Bytes, data, size);

    const bool isNumber = data && size > 0 && size == NumberSize(kind);
    uint64_t number = 0;
    if (isNumber)
        std::memcpy(&number, data, size);
    Clear();
    mValue = number;
    return mKind = isNumber ? kind : VariantKind::Empty;
}

VariantKind Variant::SetBlock(const void* data, uint32_t size) {
    return StoreBlock(VariantKind::Bytes, data, size);
}

VariantKind Variant::SetString(const char* text) {
    const size_t length = text ? std::strlen(text) : 0;
    return StoreBlock(VariantKind::Text, text, static_cast<uint32_t>(length + 1));
}

VariantKind Variant::StoreBlock(VariantKind kind, const void* data, uint32_t size) {
    // The old block has to go before the new one is made, so a source inside it is copied out first.
    if (OwnsBlock() && LiesIn(GetBlock(), data)) {
        Variant copy;
        copy.StoreBlock(kind, data, size);
        return Assign(copy);
    }

    Clear();
    if (size > 0) {
        void* const block = AllocateStorage(size);
        if (!block) {
            NoteShortage();
            return mKind;
        }
        if (data)
            std::memcpy(block, data, size);
        else
            std::memset(block, 0, size);
        mValue = reinterpret_cast<uintptr_t>(block);
        mByteSize = size;
    }
    return mKind = kind;
}

} // namespace Orn
