#include "ornframework/Utilities/Text/StringT.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Utilities/Text/ByteEncoding.h"
#include "ornframework/Utilities/Text/StringArray.h"
#include "ornframework/Utilities/Text/UtfConversion.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <new>
#include <string>

namespace Orn {
namespace {

using LStringBuffer = LBufferT<1, 128>;

constexpr uint32_t kFormatRoom = 16384;
constexpr int32_t kDefaultPrecision = 6;

/// What differs between the widths.
template <class Char> struct Width;

template <> struct Width<wchar_t> {
    static constexpr std::string_view kLockFunction = "Orn::StringT<wchar_t,char>::Lock";
    static constexpr const wchar_t* kDoubleFormat = L"%.*lf";

    static size_t Length(const wchar_t* text, size_t limit) { return wcsnlen(text, limit); }
    static wchar_t Lower(wchar_t character) { return std::towlower(character); }
    static wchar_t Upper(wchar_t character) { return std::towupper(character); }
    static int CompareNoCase(const wchar_t* left, const wchar_t* right) { return _wcsicmp(left, right); }
    static int ParseInt(const wchar_t* text) { return _wtoi(text); }
    static double ParseDouble(const wchar_t* text) { return _wtof(text); }
    static void Print(wchar_t* text, size_t room, const wchar_t* format, va_list arguments) {
        _vsnwprintf_s(text, room, _TRUNCATE, format, arguments);
    }
    static void Convert(String& result, const char* text) { UTF8ToUTF16(result, text); }
};

template <> struct Width<char> {
    static constexpr std::string_view kLockFunction = "Orn::StringT<char,wchar_t>::Lock";
    static constexpr const char* kDoubleFormat = "%.*lf";

    static size_t Length(const char* text, size_t limit) { return strnlen(text, limit); }
    static char Lower(char character) { return static_cast<char>(std::tolower(static_cast<uint8_t>(character))); }
    static char Upper(char character) { return static_cast<char>(std::toupper(static_cast<uint8_t>(character))); }
    static int CompareNoCase(const char* left, const char* right) { return _stricmp(left, right); }
    static int ParseInt(const char* text) { return std::atoi(text); }
    static double ParseDouble(const char* text) { return std::atof(text); }
    static void Print(char* text, size_t room, const char* format, va_list arguments) {
        _vsnprintf_s(text, room, _TRUNCATE, format, arguments);
    }
    static void Convert(StringA& result, const wchar_t* text) { UTF16ToUTF8(result, text); }
};

template <class Char> uint32_t LengthOf(const Char* text, uint32_t limit) {
    return text ? static_cast<uint32_t>(Width<Char>::Length(text, limit)) : 0;
}

template <class Char> uint32_t BytesFor(uint64_t units) {
    if (units > std::numeric_limits<int32_t>::max() / sizeof(Char))
        throw std::bad_alloc();
    return static_cast<uint32_t>(units * sizeof(Char));
}

template <class Char> RCPtr<LIBuffer> CreateZeroedBuffer(uint32_t units) {
    return LStringBuffer::Create(BytesFor<Char>(units));
}

template <class Text, class Map> Text MapUnits(const Text& text, Map map) {
    Text mapped;
    std::transform(text.begin(), text.end(), mapped.Lock(text.GetLength() + 1), map);
    mapped.Unlock();
    return mapped;
}

std::string FixedPointText(int64_t value, int32_t decimals) {
    std::string digits = std::to_string(std::abs(value));
    if (decimals > 0) {
        const size_t places = static_cast<size_t>(decimals);
        digits.insert(0, places - std::min(places, digits.size()), '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    return value < 0 ? '-' + digits : digits;
}

int32_t AsIndex(size_t position) {
    return position == std::string_view::npos ? String::kNotFound : static_cast<int32_t>(position);
}

/// `expansion` is the most target units that one source unit can take.
template <class Target, class Source, class Converter>
Result ConvertText(StringT<Target, Source>& result, const Source* text, int32_t length, uint32_t expansion,
                   Converter convert) {
    if (!text || length == 0 || *text == 0) {
        result.Empty();
        return kOk;
    }
    // With the terminator in the range, a final high surrogate is unpaired rather than cut off.
    const uint32_t count = length < 0 ? LengthOf(text, String::kWholeText) + 1 : static_cast<uint32_t>(length);
    const uint32_t room = BytesFor<Target>(uint64_t{count} * expansion) / sizeof(Target);

    StringT<Target, Source> converted;
    Target* target = converted.Lock(room + 1);
    const UtfConversionResult outcome = convert(&text, text + count, &target, target + room, UtfMode::Lenient);
    converted.Unlock();
    result = std::move(converted);
    return outcome == UtfConversionResult::Done ? kOk : kFailure;
}

} // namespace

constinit const String EmptyString;
constinit const StringA EmptyStringA;

Result UTF16ToUTF8(StringA& result, const wchar_t* text, int32_t length) {
    constexpr uint32_t kMostBytesPerUnit = 3;
    return ConvertText(result, text, length, kMostBytesPerUnit, ConvertUtf16ToUtf8);
}

Result UTF8ToUTF16(String& result, const char* text, int32_t length) {
    constexpr uint32_t kMostUnitsPerByte = 1;
    return ConvertText(result, text, length, kMostUnitsPerByte, ConvertUtf8ToUtf16);
}

template <class Char, class OtherChar>
StringT<Char, OtherChar>::StringT(const RCPtr<LIBuffer>& bytes) requires(!kWide) {
    if (!bytes)
        return;
    const auto* const text = bytes->GetDataAs<Char>();
    const uint32_t length = LengthOf(text, bytes->GetSize());
    if (length > 0 && length + 1 == bytes->GetSize() && bytes->IsShareable())
        mBuffer = bytes;
    else
        Assign(text, length);
}

template <class Char, class OtherChar>
StringT<Char, OtherChar>& StringT<Char, OtherChar>::operator=(const StringT& other) {
    if (IsLocked() || other.IsLocked())
        Assign(other.GetText());
    else
        mBuffer = other.mBuffer;
    return *this;
}

template <class Char, class OtherChar> StringT<Char, OtherChar>& StringT<Char, OtherChar>::operator=(StringT&& other) {
    if (IsLocked() || other.IsLocked())
        Assign(other.GetText());
    else
        mBuffer = std::move(other.mBuffer);
    return *this;
}

template <class Char, class OtherChar> void StringT<Char, OtherChar>::Assign(const Char* text, uint32_t maxLength) {
    const uint32_t length = LengthOf(text, IsLocked() ? std::min(maxLength, GetRoom() - 1) : maxLength);
    if (length == 0) {
        Empty();
    } else if (IsLocked()) {
        std::char_traits<Char>::move(GetUnits(), text, length);
        GetUnits()[length] = 0;
    } else {
        // The old buffer goes last, since the text may lie in it.
        RCPtr<LIBuffer> buffer = CreateZeroedBuffer<Char>(length + 1);
        std::copy_n(text, length, buffer->GetDataAs<Char>());
        mBuffer = std::move(buffer);
    }
}

template <class Char, class OtherChar>
void StringT<Char, OtherChar>::Assign(const OtherChar* text, uint32_t maxLength) {
    if (maxLength == kWholeText) {
        Width<Char>::Convert(*this, text);
        return;
    }
    OtherString terminated;
    terminated.Assign(text, maxLength);
    Width<Char>::Convert(*this, terminated.GetText());
}

template <class Char, class OtherChar> void StringT<Char, OtherChar>::Empty() {
    if (IsLocked())
        *GetUnits() = 0;
    else
        mBuffer = nullptr;
}

template <class Char, class OtherChar> uint32_t StringT<Char, OtherChar>::GetLength() const {
    if (!mBuffer)
        return 0;
    return IsLocked() ? LengthOf(GetUnits(), GetRoom()) : GetRoom() - 1;
}

template <class Char, class OtherChar> Char* StringT<Char, OtherChar>::Lock(uint32_t count) {
    if (IsLocked())
        return nullptr;
    if (count == 0)
        count = GetLength() + 1;

    if (!mBuffer) {
        mBuffer = CreateZeroedBuffer<Char>(count);
    } else if (mBuffer->GetRefCount() > 1) {
        mBuffer = mBuffer->CreateSizedCopy(BytesFor<Char>(count));
        // The line number is the text's own, not a place in this file.
        if (!mBuffer)
            Throw<std::runtime_error>({Width<Char>::kLockFunction, R"(ornframework\utilities\Storage/StringT)", 760});
    }
    SetRoom(count);
    mBuffer->SetUnshareable(true);
    return GetUnits();
}

template <class Char, class OtherChar> Result StringT<Char, OtherChar>::Unlock() {
    if (!IsLocked())
        return kNothingToDo;
    if (IsEmpty()) {
        mBuffer = nullptr;
    } else {
        SetRoom(GetLength() + 1);
        mBuffer->SetUnshareable(false);
    }
    return kOk;
}

// New units and the last one become zero.
template <class Char, class OtherChar> void StringT<Char, OtherChar>::SetRoom(uint32_t count) {
    const uint32_t kept = std::min(GetRoom(), count - 1);
    if (Failed(mBuffer->SetSize(BytesFor<Char>(count))))
        throw std::bad_alloc();
    std::fill_n(GetUnits() + kept, count - kept, Char{});
}

template <class Char, class OtherChar> void StringT<Char, OtherChar>::Append(const StringT& other) {
    const uint32_t length = GetLength();
    const uint32_t added = other.GetLength();
    if (added == 0)
        return;
    const bool wasLocked = IsLocked();
    if (wasLocked)
        SetRoom(length + added + 1);
    else
        Lock(length + added + 1);
    // The source's address is read only now, since `other` may be this string.
    std::copy_n(other.GetText(), added, GetUnits() + length);
    if (!wasLocked)
        mBuffer->SetUnshareable(false);
}

template <class Char, class OtherChar>
StringT<Char, OtherChar>& StringT<Char, OtherChar>::operator+=(const StringT& other) {
    Append(other);
    return *this;
}

template <class Char, class OtherChar> Result StringT<Char, OtherChar>::Insert(uint32_t index, const StringT& other) {
    if (index > GetLength())
        return kInvalidArgument;
    if (index == GetLength())
        Append(other);
    else
        *this = Left(index) + other + Right(GetLength() - index);
    return kOk;
}

template <class Char, class OtherChar>
Result StringT<Char, OtherChar>::Insert(uint32_t index, const Char* text, uint32_t count) {
    StringT inserted;
    inserted.Assign(text, count);
    return Insert(index, inserted);
}

template <class Char, class OtherChar>
Result StringT<Char, OtherChar>::Insert(uint32_t index, const OtherChar* text, uint32_t count) {
    StringT inserted;
    inserted.Assign(text, count);
    return Insert(index, inserted);
}

template <class Char, class OtherChar> Result StringT<Char, OtherChar>::Erase(uint32_t index, uint32_t count) {
    if (index > GetLength())
        return kInvalidArgument;
    const uint32_t rest = GetLength() - index;
    *this = Left(index) + Right(rest - std::min(count, rest));
    return kOk;
}

template <class Char, class OtherChar> void StringT<Char, OtherChar>::ReplaceChars(View set, Char replacement) {
    if (replacement != 0)
        *this = MapUnits(*this, [&](Char unit) { return set.find(unit) == View::npos ? unit : replacement; });
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::Mid(int32_t start, int32_t count) const {
    const int64_t length = GetLength();
    const int64_t from = start < 0 ? start + length : start;
    const int64_t first = std::clamp<int64_t>(from, 0, length);
    const int64_t last = count < 0 ? length : std::clamp(from + count, first, length);
    return StringT(View(GetText() + first, GetText() + last));
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::Left(uint32_t count) const {
    return StringT(GetView().substr(0, count));
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::Right(uint32_t count) const {
    return StringT(GetView().substr(GetLength() - std::min(count, GetLength())));
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::ToLower() const {
    return MapUnits(*this, Width<Char>::Lower);
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::ToUpper() const {
    return MapUnits(*this, Width<Char>::Upper);
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::TrimLeft(View set) const {
    const size_t first = GetView().find_first_not_of(set);
    return first == View::npos ? StringT() : StringT(GetView().substr(first));
}

template <class Char, class OtherChar> StringT<Char, OtherChar> StringT<Char, OtherChar>::TrimRight(View set) const {
    const size_t last = GetView().find_last_not_of(set);
    return last == View::npos ? StringT() : StringT(GetView().substr(0, last + 1));
}

template <class Char, class OtherChar>
StringArrayT<Char, OtherChar> StringT<Char, OtherChar>::Split(View delimiters) const {
    StringArrayT<Char, OtherChar> pieces;
    View rest = GetView();
    do {
        const View piece = rest.substr(0, rest.find_first_of(delimiters));
        pieces.Add(StringT(piece));
        rest.remove_prefix(std::min(piece.size() + 1, rest.size()));
    } while (!rest.empty());
    return pieces;
}

template <class Char, class OtherChar> int32_t StringT<Char, OtherChar>::Find(View text, uint32_t start) const {
    return AsIndex(GetView().find(text, start));
}

template <class Char, class OtherChar> int32_t StringT<Char, OtherChar>::ReverseFind(Char character) const {
    return AsIndex(character == 0 ? GetLength() : GetView().rfind(character));
}

template <class Char, class OtherChar>
int32_t StringT<Char, OtherChar>::ReverseFind(char character) const requires kWide {
    // On its own, a byte beyond ASCII is no character.
    return isascii(character) ? ReverseFind(static_cast<Char>(character)) : kNotFound;
}

template <class Char, class OtherChar> int StringT<Char, OtherChar>::CompareNoCase(const StringT& other) const {
    return Width<Char>::CompareNoCase(GetText(), other.GetText());
}

template <class Char, class OtherChar> int32_t StringT<Char, OtherChar>::ToInt() const {
    return Width<Char>::ParseInt(GetText());
}

template <class Char, class OtherChar> double StringT<Char, OtherChar>::ToDouble() const {
    return Width<Char>::ParseDouble(GetText());
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::FormatScalars(const Char* format, ...) {
    Char text[kFormatRoom];
    text[0] = 0;
    va_list arguments;
    va_start(arguments, format);
    Width<Char>::Print(text, kFormatRoom, format ? format : kNoText, arguments);
    va_end(arguments);
    return text;
}

namespace {

/// Reads a width or a precision; false when it lies beyond the room of a formatted text.
template <class Char> bool SkipNumber(const Char*& at) {
    uint32_t number = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        number = number * 10 + static_cast<uint32_t>(*at - '0');
        if (number > kFormatRoom)
            return false;
    }
    return true;
}

template <class Char> bool SkipPrefix(const Char*& at, std::basic_string_view<Char> prefix) {
    for (size_t index = 0; index < prefix.size(); ++index) {
        if (at[index] != prefix[index])
            return false;
    }
    at += prefix.size();
    return true;
}

/// Reads the size and the type of one conversion, after its flags, width and precision.
template <class Char> bool IsConversionOf(const Char*& at, FormatArgument argument) {
    using View = std::basic_string_view<Char>;
    static constexpr Char kIntegerTypes[] = {'d', 'i', 'u', 'o', 'x', 'X', 0};
    static constexpr Char kRealTypes[] = {'f', 'e', 'E', 'g', 'G', 0};
    static constexpr Char kLong64[] = {'I', '6', '4', 0};
    static constexpr Char kLongLong[] = {'l', 'l', 0};
    static constexpr Char kShort[] = {'h', 0};
    static constexpr Char kLong[] = {'l', 0};
    static constexpr Char kLongDouble[] = {'L', 0};
    const auto isOneOf = [&at](const Char* types) { return *at != 0 && View(types).find(*at++) != View::npos; };
    switch (argument) {
    case FormatArgument::Integer:
        if (!SkipPrefix<Char>(at, kShort))
            SkipPrefix<Char>(at, kLong);
        return (*at != 'l' && *at != 'h') && isOneOf(kIntegerTypes);
    case FormatArgument::LongInteger:
        return (SkipPrefix<Char>(at, kLong64) || SkipPrefix<Char>(at, kLongLong)) && isOneOf(kIntegerTypes);
    case FormatArgument::Real:
        if (!SkipPrefix<Char>(at, kLong))
            SkipPrefix<Char>(at, kLongDouble);
        return isOneOf(kRealTypes);
    case FormatArgument::Text:
        return *at++ == 's';
    }
    return false;
}

} // namespace

template <class Char, class OtherChar>
bool StringT<Char, OtherChar>::FitsArguments(const Char* format, std::span<const FormatArgument> arguments) {
    static constexpr Char kFlags[] = {'-', '+', ' ', '#', '0', 0};
    auto next = arguments.begin();
    for (const Char* at = format ? format : kNoText; *at != 0;) {
        if (*at++ != '%')
            continue;
        if (*at == '%') {
            ++at;
            continue;
        }
        while (*at != 0 && View(kFlags).find(*at) != View::npos)
            ++at;
        if (!SkipNumber(at))
            return false;
        if (*at == '.' && !SkipNumber(++at))
            return false;
        if (next == arguments.end() || !IsConversionOf(at, *next++))
            return false;
    }
    return true;
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::FromInt(int32_t value, int32_t decimals) {
    return StringT(FixedPointText(value, decimals));
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::FromUInt(uint32_t value, int32_t decimals) {
    return StringT(FixedPointText(value, decimals));
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::FromDouble(double value, int32_t precision) {
    return Format(Width<Char>::kDoubleFormat, precision < 0 ? kDefaultPrecision : precision, value);
}

template <class Char, class OtherChar>
StringT<Char, OtherChar> StringT<Char, OtherChar>::EncodeBytes(ByteEncoding encoding, const void* data,
                                                               uint32_t length) requires(!kWide) {
    const std::span bytes(static_cast<const uint8_t*>(data), length);
    switch (encoding) {
    case ByteEncoding::Hexadecimal:
        return StringT(EncodeHexadecimal(bytes));
    case ByteEncoding::Base64:
        return StringT(EncodeBase64(bytes));
    }
    return {};
}

template class StringT<wchar_t, char>;
template class StringT<char, wchar_t>;

} // namespace Orn
