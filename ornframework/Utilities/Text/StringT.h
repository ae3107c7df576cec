#pragma once

#include "ornframework/Utilities/Storage/Buffer.h"
#include "ornframework/Utilities/Text/StringFwd.h"

#include <array>
#include <compare>
#include <iosfwd>
#include <span>
#include <string_view>
#include <type_traits>

namespace Orn {

enum class ByteEncoding : uint32_t { Hexadecimal, Base64 };

/// What one argument of a format gives its conversion.
enum class FormatArgument : uint8_t {
    /// Of 32 bits or fewer: "%d", "%i", "%u", "%o", "%x", "%X", also with "h" or "l".
    Integer,
    /// Of 64 bits: the same with "I64" or "ll".
    LongInteger,
    /// "%f", "%e", "%E", "%g", "%G", also with "l" or "L".
    Real,
    /// A string of the format's width, or a pointer to its characters: "%s".
    Text,
};

/// Zero-terminated text whose copies share their characters until one of them changes.
///
/// Indices and counts are in code units. A null C text is the empty text, and any text ends at its first zero. Text
/// of the other width is converted between UTF-16 and UTF-8, as far as it is well-formed. Whatever allocates can
/// raise `std::bad_alloc`. One string is used by one thread at a time; its copies may live on any.
template <class Char, class OtherChar> class StringT {
    static constexpr bool kWide = std::is_same_v<Char, wchar_t>;

public:
    using View = std::basic_string_view<Char>;
    using OtherString = StringT<OtherChar, Char>;

    /// As a maximum length: all of the text.
    static constexpr uint32_t kWholeText = 0x7FFFFFFE;
    static constexpr int32_t kNotFound = -1;

    // Construction and assignment

    constexpr StringT() = default;
    StringT(const Char* text) { Assign(text); }
    explicit(!kWide) StringT(const OtherChar* text) { Assign(text); }
    explicit StringT(View text) { Assign(text.data(), static_cast<uint32_t>(text.size())); }
    explicit StringT(std::basic_string_view<OtherChar> text) {
        Assign(text.data(), static_cast<uint32_t>(text.size()));
    }
    explicit StringT(const OtherString& text) { Assign(text.GetText()); }
    explicit StringT(Char character) { Assign(&character, 1); }

    /// The bytes before the buffer's first zero. Shares a buffer that holds just these and the zero.
    explicit StringT(const RCPtr<LIBuffer>& bytes) requires(!kWide);

    StringT(const StringT& other) { *this = other; }
    StringT(StringT&&) noexcept = default;
    ~StringT() = default;
    StringT& operator=(const StringT& other);
    StringT& operator=(StringT&& other);

    /// `text` may lie in this string. A locked string is written in place, and the text cut to its room.
    void Assign(const Char* text, uint32_t maxLength = kWholeText);
    void Assign(const OtherChar* text, uint32_t maxLength = kWholeText);

    /// Makes the string empty; the test is `IsEmpty`.
    void Empty();

    // Reading

    /// Never null. Like a view, valid until the string is changed or destroyed.
    const Char* GetText() const { return mBuffer ? GetUnits() : kNoText; }
    View GetView() const { return {GetText(), GetLength()}; }
    operator View() const { return GetView(); }

    uint32_t GetLength() const;
    bool IsEmpty() const { return *GetText() == 0; }

    /// Unchecked. The index of the terminator is allowed.
    Char operator[](uint32_t index) const { return GetText()[index]; }
    const Char* begin() const { return GetText(); }
    const Char* end() const { return GetText() + GetLength(); }

    // Writing in place

    /// Private, writable room for `count` units, the last of which is the terminator: a longer text is cut.
    /// 0 asks for the present text's room. Null when the string is locked already.
    Char* Lock(uint32_t count = 0);

    /// Ends the text at its first zero and lets it be shared again. kNothingToDo when not locked.
    Result Unlock();

    bool IsLocked() const { return mBuffer && !mBuffer->IsShareable(); }

    // Changing

    /// A locked string grows as needed and stays locked, so the address from `Lock` may become stale.
    void Append(const StringT& other);
    void AppendChar(Char character) { Append(StringT(character)); }
    void AppendChar(OtherChar character) { Insert(GetLength(), &character, 1); }

    StringT& operator+=(const StringT& other);
    StringT& operator+=(Char character) { return *this += StringT(character); }

    /// kInvalidArgument for an index beyond the length. Of a C text at most `count` units are taken.
    Result Insert(uint32_t index, const StringT& other);
    Result Insert(uint32_t index, const Char* text, uint32_t count);
    Result Insert(uint32_t index, const OtherChar* text, uint32_t count);

    /// Removes at most `count` units. kInvalidArgument for an index beyond the length.
    Result Erase(uint32_t index, uint32_t count);

    /// Replaces every character that occurs in `set`. A zero replacement changes nothing.
    void ReplaceChars(View set, Char replacement);

    // New strings from this one

    friend StringT operator+(StringT left, const StringT& right) { return std::move(left += right); }
    friend StringT operator+(StringT left, Char right) { return std::move(left += right); }

    /// The part of the range that lies in the text. A negative start counts from the end; a negative count takes
    /// the rest.
    [[nodiscard]] StringT Mid(int32_t start, int32_t count) const;
    [[nodiscard]] StringT MidToEnd(int32_t start) const { return Mid(start, -1); }
    [[nodiscard]] StringT Left(uint32_t count) const;
    [[nodiscard]] StringT Right(uint32_t count) const;

    [[nodiscard]] StringT ToLower() const;
    [[nodiscard]] StringT ToUpper() const;

    /// The default set is blank, tab, CR and LF.
    [[nodiscard]] StringT TrimLeft(View set = kWhiteSpace) const;
    [[nodiscard]] StringT TrimRight(View set = kWhiteSpace) const;
    [[nodiscard]] StringT Trim() const { return TrimLeft().TrimRight(); }

    /// The pieces between any of the delimiters, empty ones included, but none behind a final delimiter. The empty
    /// string is one piece. Include StringArray.h to call it.
    [[nodiscard]] StringArrayT<Char, OtherChar> Split(View delimiters) const;

    [[nodiscard]] OtherString ToNarrow() const requires kWide { return OtherString(*this); }

    // Searching and comparing

    /// The index of the first occurrence at or after `start`, or kNotFound.
    int32_t Find(View text, uint32_t start = 0) const;
    int32_t Find(Char character, uint32_t start = 0) const { return Find(View(&character, 1), start); }

    /// The index of the last occurrence, or kNotFound. A zero finds the terminator.
    int32_t ReverseFind(Char character) const;
    int32_t ReverseFind(char character) const requires kWide;

    bool StartsWith(View prefix) const { return GetView().starts_with(prefix); }

    bool Equals(const StringT& other) const { return mBuffer == other.mBuffer || GetView() == other.GetView(); }
    bool operator==(const StringT& other) const { return Equals(other); }
    bool operator==(View text) const { return GetView() == text; }
    bool operator==(const Char* text) const { return GetView() == (text ? text : kNoText); }
    bool operator==(const OtherChar* text) const { return Equals(StringT(text)); }

    /// By unsigned code unit.
    std::strong_ordering operator<=>(const StringT& other) const { return GetView() <=> other.GetView(); }
    std::strong_ordering operator<=>(View text) const { return GetView() <=> text; }
    std::strong_ordering operator<=>(const Char* text) const { return GetView() <=> (text ? text : kNoText); }

    /// Negative, zero or positive, as the C run-time compares without regard to case.
    int CompareNoCase(const StringT& other) const;
    bool EqualsNoCase(const StringT& other) const { return CompareNoCase(other) == 0; }

    // Numbers and formats

    /// The leading decimal number, after any white space; 0 when there is none.
    int32_t ToInt() const;
    double ToDouble() const;

    /// `printf` with the Windows meanings: "%s" is text of this string's width, for which a string may be passed.
    /// The result is cut to 16383 units.
    template <class... Arguments> static StringT Format(const Char* format, const Arguments&... arguments) {
        return FormatScalars(format, AsScalar(arguments)...);
    }

    /// `Format` for a format that is read from outside, as a string table's text is: it formats only when each of the
    /// format's conversions takes the argument in its place and of its kind, and none lies beyond them ("%%" is a per
    /// cent sign, and the last arguments may go unused). Otherwise the answer is the format as it is, so that a
    /// damaged text shows as it was written and reads nothing that was not given.
    template <class... Arguments> static StringT FormatChecked(const StringT& format, const Arguments&... arguments) {
        static constexpr std::array<FormatArgument, sizeof...(Arguments)> kKinds{KindOf<Arguments>()...};
        if (!FitsArguments(format.GetText(), kKinds))
            return format;
        return FormatScalars(format.GetText(), AsScalar(arguments)...);
    }

    /// Whether `format` asks for no more than `arguments`, each of the kind given, in their order. A conversion with
    /// "*", "n" or "p", of a kind that is not named, or with a width or precision beyond the result's room does not.
    static bool FitsArguments(const Char* format, std::span<const FormatArgument> arguments);

    /// Fixed point: with 2 decimals, 1234 is "12.34" and 5 is ".05".
    static StringT FromInt(int32_t value, int32_t decimals = 0);
    static StringT FromUInt(uint32_t value, int32_t decimals = 0);

    /// A negative precision gives six decimals.
    static StringT FromDouble(double value, int32_t precision = -1);

    /// Upper-case digits, or padded Base64, without separators or line breaks.
    static StringT EncodeBytes(ByteEncoding encoding, const void* data, uint32_t length) requires(!kWide);

    /// Converted when the stream is of the other width.
    template <class StreamChar, class Traits>
    friend std::basic_ostream<StreamChar, Traits>& operator<<(std::basic_ostream<StreamChar, Traits>& stream,
                                                              const StringT& text) {
        return stream << std::conditional_t<std::is_same_v<StreamChar, Char>, StringT, OtherString>(text).GetView();
    }

private:
    static constexpr Char kNoText[1] = {};
    static constexpr Char kWhiteSpace[] = {' ', '\t', '\r', '\n', 0};

    static const Char* AsScalar(const StringT& text) { return text.GetText(); }
    template <class T>
    requires std::is_scalar_v<T>
    static T AsScalar(T value) { return value; }
    static StringT FormatScalars(const Char* format, ...);

    template <class T> static constexpr FormatArgument KindOf() {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, StringT> || std::is_same_v<std::decay_t<Plain>, const Char*> ||
                      std::is_same_v<std::decay_t<Plain>, Char*>) {
            return FormatArgument::Text;
        } else if constexpr (std::is_floating_point_v<Plain>) {
            return FormatArgument::Real;
        } else {
            static_assert(std::is_integral_v<Plain> || std::is_enum_v<Plain>, "A format takes no other argument");
            return sizeof(Plain) > sizeof(int32_t) ? FormatArgument::LongInteger : FormatArgument::Integer;
        }
    }

    Char* GetUnits() const { return mBuffer->GetDataAs<Char>(); }
    uint32_t GetRoom() const { return mBuffer->GetSize() / sizeof(Char); }
    void SetRoom(uint32_t count);

    /// Null for the empty text, which so needs no allocation and no start-up step. Unless the string is locked, the
    /// buffer holds exactly the text and its terminator.
    RCPtr<LIBuffer> mBuffer;
};

extern template class StringT<wchar_t, char>;
extern template class StringT<char, wchar_t>;

/// For operations that return a string by reference and have none.
extern const String EmptyString;
extern const StringA EmptyStringA;

/// Converts `length` units, or all of the text for a negative length. On kFailure `result` holds what came before
/// the fault. An unpaired surrogate is carried through as three bytes.
Result UTF16ToUTF8(StringA& result, const wchar_t* text, int32_t length = -1);
Result UTF8ToUTF16(String& result, const char* text, int32_t length = -1);

/// The text function of strings, for the templates that take one.
inline String StringToString(const String& text) {
    return text;
}

} // namespace Orn

template <class Char, class OtherChar> struct std::hash<Orn::StringT<Char, OtherChar>> {
    size_t operator()(const Orn::StringT<Char, OtherChar>& text) const noexcept {
        return hash<basic_string_view<Char>>()(text.GetView());
    }
};
