#include "DeviceControl/Model/VariantOrder.h"

#include <algorithm>
#include <optional>

using namespace Orn;

namespace {

using enum VariantKind;

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 2 * kTwoTo63;

bool IsFraction(const Variant& value) {
    return value.GetKind() == Float || value.GetKind() == Double;
}

bool IsBlock(const Variant& value) {
    return value.GetKind() >= Reference;
}

/// A number counts as all eight bytes that it is stored in.
template <class Byte> bool AreBytesLess(const Variant& a, const Variant& b) {
    const auto bytesOf = [](const Variant& value, const uint64_t& stored) {
        uint32_t size = sizeof stored;
        const void* const data = IsBlock(value) ? value.GetData(size) : &stored;
        return std::span(static_cast<const Byte*>(data), data ? size : 0);
    };
    const uint64_t storedA = a.GetRawValue();
    const uint64_t storedB = b.GetRawValue();
    const std::span left = bytesOf(a, storedA);
    const std::span right = bytesOf(b, storedB);
    return left.size() != right.size() ? left.size() < right.size() : std::ranges::lexicographical_compare(left, right);
}

using Records = Variant::ByteSpan;

/// Where two spans of one size first differ, searched from `from`; their size when they are the same.
size_t FirstDifference(Records a, Records b, size_t from) {
    from = std::min(from, a.size());
    return static_cast<size_t>(std::ranges::mismatch(a.subspan(from), b.subspan(from)).in1 - a.begin());
}

/// Item by item, in place. Where the first pair that is not equal is a pair of arrays, their items decide in turn: a
/// loop goes down the nesting, so neither a copy nor the stack grows with its depth. Bytes known to be the same in both
/// are not compared again one level down.
bool AreItemsLess(Records left, Records right) {
    size_t sameBytes = 0;
    Records restLeft = left;
    Records restRight = right;
    for (;;) {
        const size_t offset = left.size() - restLeft.size();
        const bool sameOffset = offset == right.size() - restRight.size();
        const Records a = Variant::TakeRecord(restLeft);
        const Records b = Variant::TakeRecord(restRight);
        if (a.empty() || b.empty())
            return a.empty() && !b.empty();

        const std::optional<Records> itemsA = Variant::GetArrayRecords(a);
        const std::optional<Records> itemsB = Variant::GetArrayRecords(b);
        if (itemsA && itemsB) {
            if (itemsA->size() == itemsB->size()) {
                const size_t start = offset + (a.size() - itemsA->size());
                const size_t difference =
                    FirstDifference(*itemsA, *itemsB, sameOffset && sameBytes > start ? sameBytes - start : 0);
                if (difference == itemsA->size())
                    continue;
                sameBytes = difference;
            } else {
                sameBytes = 0;
            }
            left = restLeft = *itemsA;
            right = restRight = *itemsB;
            continue;
        }
        const Variant itemA = Variant::DecodeRecord(a);
        const Variant itemB = Variant::DecodeRecord(b);
        // Not both arrays, so this goes no deeper.
        if (!(itemA == itemB))
            return IsVariantLess(itemA, itemB);
    }
}

bool IsArrayLess(const Variant& a, const Variant& b) {
    return AreItemsLess(a.GetRecords(), b.GetRecords());
}

bool IsLessOfSameKind(const Variant& a, const Variant& b) {
    switch (a.GetKind()) {
    case Int64:
        return a.ToInt64() < b.ToInt64();
    case UInt64:
        return a.ToUInt64() < b.ToUInt64();
    case Reference:
    case OpaqueReference:
        return a.GetByteSize() < b.GetByteSize() || a.GetRawValue() < b.GetRawValue();
    case Bytes:
        return AreBytesLess<uint8_t>(a, b);
    case Text:
        return AreBytesLess<int8_t>(a, b);
    case VariantKind::Array:
        return IsArrayLess(a, b);
    default:
        // A double holds every other number exactly.
        return a.ToDouble() < b.ToDouble();
    }
}

/// One of the two is a 64-bit integer, and the other a number of another kind.
bool IsWideNumberLess(const Variant& a, const Variant& b) {
    const double left = a.ToDouble();
    const double right = b.ToDouble();
    const auto fitsInteger = [](double value) { return value >= -kTwoTo63 && value <= kTwoTo64; };
    const bool sameSign = (left < 0) == (right < 0);
    if (sameSign && (IsFraction(a) || IsFraction(b)) && fitsInteger(left) && fitsInteger(right))
        return left < 0 ? a.ToInt64() < b.ToInt64() : a.ToUInt64() < b.ToUInt64();
    return left < right;
}

} // namespace

bool IsVariantLess(const Variant& a, const Variant& b) {
    if (a.GetKind() == b.GetKind())
        return IsLessOfSameKind(a, b);
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty();
    if (IsBlock(a) || IsBlock(b))
        return AreBytesLess<uint8_t>(a, b);
    if (a.GetKind() <= Double && b.GetKind() <= Double)
        return a.ToDouble() < b.ToDouble();
    return IsWideNumberLess(a, b);
}
