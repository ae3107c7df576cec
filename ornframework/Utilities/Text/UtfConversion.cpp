#include "ornframework/Utilities/Text/UtfConversion.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace Orn {
namespace {

using enum UtfConversionResult;

static_assert(sizeof(wchar_t) == sizeof(char16_t));

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;

constexpr int kLongestSequence = 4;
constexpr int kContinuationBits = 6;
constexpr uint8_t kContinuationMark = 0x80;
constexpr uint8_t kContinuationMask = 0x3F;

/// By the length of a UTF-8 sequence.
constexpr uint8_t kLeadMark[kLongestSequence + 1] = {0, 0x00, 0xC0, 0xE0, 0xF0};
constexpr char32_t kFirstCodePoint[kLongestSequence + 1] = {0, 0, 0x80, 0x800, kFirstPaired};

bool IsHighSurrogate(char32_t value) {
    return (value & ~kSurrogateMask) == kFirstHighSurrogate;
}

bool IsLowSurrogate(char32_t value) {
    return (value & ~kSurrogateMask) == kFirstLowSurrogate;
}

bool IsSurrogate(char32_t value) {
    return IsHighSurrogate(value) || IsLowSurrogate(value);
}

int Utf8Length(char32_t codePoint) {
    int length = 1;
    while (length < kLongestSequence && codePoint >= kFirstCodePoint[length + 1])
        ++length;
    return length;
}

/// The length that a lead byte announces, be it a legal one or not.
int AnnouncedLength(char lead) {
    constexpr int kLongestAnnounced = 6;
    return std::clamp(std::countl_one(static_cast<uint8_t>(lead)), 1, kLongestAnnounced);
}

void EncodeUtf8(char32_t codePoint, char* sequence, int length) {
    for (int i = length - 1; i > 0; --i) {
        sequence[i] = static_cast<char>(kContinuationMark | (codePoint & kContinuationMask));
        codePoint >>= kContinuationBits;
    }
    sequence[0] = static_cast<char>(kLeadMark[length] | codePoint);
}

std::optional<char32_t> DecodeUtf8(const char* sequence, int length) {
    if (length < 1 || length > kLongestSequence || AnnouncedLength(sequence[0]) != length)
        return std::nullopt;
    char32_t codePoint = static_cast<uint8_t>(sequence[0]) - kLeadMark[length];
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(sequence[i]);
        if ((byte & ~kContinuationMask) != kContinuationMark)
            return std::nullopt;
        codePoint = codePoint << kContinuationBits | (byte & kContinuationMask);
    }
    // The length test refuses overlong forms and a continuation byte that stands alone.
    if (Utf8Length(codePoint) != length || codePoint > kLastCodePoint || IsSurrogate(codePoint))
        return std::nullopt;
    return codePoint;
}

} // namespace

UtfConversionResult ConvertUtf16ToUtf8(const wchar_t** source, const wchar_t* sourceEnd, char** target, char* targetEnd,
                                       UtfMode mode) {
    while (*source < sourceEnd) {
        const wchar_t* next = *source;
        char32_t codePoint = *next++;
        if (IsHighSurrogate(codePoint) && next == sourceEnd)
            return SourceTruncated;
        if (IsHighSurrogate(codePoint) && IsLowSurrogate(*next))
            codePoint = kFirstPaired + ((codePoint & kSurrogateMask) << kSurrogateBits | (*next++ & kSurrogateMask));
        else if (IsSurrogate(codePoint) && mode == UtfMode::Strict)
            return IllegalInput;

        const int length = Utf8Length(codePoint);
        if (targetEnd - *target < length)
            return TargetFull;
        EncodeUtf8(codePoint, *target, length);
        *target += length;
        *source = next;
    }
    return Done;
}

UtfConversionResult ConvertUtf8ToUtf16(const char** source, const char* sourceEnd, wchar_t** target, wchar_t* targetEnd,
                                       UtfMode /*mode*/) {
    while (*source < sourceEnd) {
        const int length = AnnouncedLength(**source);
        if (sourceEnd - *source < length)
            return SourceTruncated;
        const std::optional<char32_t> codePoint = DecodeUtf8(*source, length);
        if (!codePoint)
            return IllegalInput;

        const bool paired = *codePoint >= kFirstPaired;
        if (targetEnd - *target < (paired ? 2 : 1))
            return TargetFull;
        if (paired) {
            *(*target)++ = static_cast<wchar_t>(kFirstHighSurrogate + ((*codePoint - kFirstPaired) >> kSurrogateBits));
            *(*target)++ = static_cast<wchar_t>(kFirstLowSurrogate + (*codePoint & kSurrogateMask));
        } else {
            *(*target)++ = static_cast<wchar_t>(*codePoint);
        }
        *source += length;
    }
    return Done;
}

bool IsWellFormedUtf8Sequence(const char* sequence, int32_t length) {
    return DecodeUtf8(sequence, length).has_value();
}

bool IsSurrogatePair(wchar_t first, wchar_t second) {
    return IsHighSurrogate(first) && IsLowSurrogate(second);
}

} // namespace Orn
