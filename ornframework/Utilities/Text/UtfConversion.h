#pragma once

#include <cstdint>

namespace Orn {

enum class UtfConversionResult : uint32_t {
    Done,
    /// The source ends inside a character.
    SourceTruncated,
    /// The next character does not fit.
    TargetFull,
    IllegalInput,
};

/// Whether an unpaired surrogate is refused or encoded by itself. Ill-formed UTF-8 is refused in both modes.
enum class UtfMode : uint32_t { Strict, Lenient };

/// Both converters take whole characters only and move `*source` and `*target` past them, whatever the result, so
/// that a caller can go on from there. Neither adds a terminator.
UtfConversionResult ConvertUtf16ToUtf8(const wchar_t** source, const wchar_t* sourceEnd, char** target, char* targetEnd,
                                       UtfMode mode);
UtfConversionResult ConvertUtf8ToUtf16(const char** source, const char* sourceEnd, wchar_t** target, wchar_t* targetEnd,
                                       UtfMode mode);

/// True for exactly one character: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsWellFormedUtf8Sequence(const char* sequence, int32_t length);

/// Whether two UTF-16 units in this order are one character.
bool IsSurrogatePair(wchar_t first, wchar_t second);

} // namespace Orn
