#include "ornframework/Utilities/Text/UtfConversion.h"

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orn::Testing {
namespace {

using enum UtfConversionResult;

template <class Source, class Target> struct Conversion {
    std::basic_string_view<Source> source;
    UtfMode mode;
    size_t room;
    UtfConversionResult result;
    ptrdiff_t consumed;
    std::basic_string_view<Target> written;
};

template <class Source, class Target, class Converter>
void Expect(const Conversion<Source, Target>& conversion, Converter convert) {
    SCOPED_TRACE(testing::PrintToString(std::basic_string<Source>(conversion.source)));
    std::basic_string<Target> room(conversion.room + 1, '#');
    const Source* source = conversion.source.data();
    Target* target = room.data();
    EXPECT_EQ(convert(&source, source + conversion.source.size(), &target, target + conversion.room, conversion.mode),
              conversion.result);
    EXPECT_EQ(source - conversion.source.data(), conversion.consumed);
    EXPECT_EQ(std::basic_string<Target>(room.data(), target), conversion.written);
    EXPECT_EQ(*target, '#');
}

TEST(UtfConversion, AgreesWithWindowsOnEveryCharacter) {
    std::wstring wide;
    for (wchar_t unit = 1; unit != 0; ++unit) {
        if (!IS_HIGH_SURROGATE(unit) && !IS_LOW_SURROGATE(unit))
            wide += unit;
    }
    for (wchar_t high = HIGH_SURROGATE_START; high <= HIGH_SURROGATE_END; ++high) {
        for (wchar_t low = LOW_SURROGATE_START; low <= LOW_SURROGATE_END; ++low)
            wide += {high, low};
    }
    std::string narrow(3 * wide.size(), 0);
    narrow.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(),
                                      static_cast<int>(narrow.size()), nullptr, nullptr));
    EXPECT_TRUE(StringA(wide) == narrow);
    EXPECT_TRUE(String(narrow) == wide);
}

TEST(UtfConversion, Utf16StopsInFrontOfWhatItCannotTake) {
    const Conversion<wchar_t, char> cases[] = {
        {L"", UtfMode::Strict, 0, Done, 0, ""},
        {L"A\xD800", UtfMode::Lenient, 9, SourceTruncated, 1, "A"},
        {L"\xDC00", UtfMode::Strict, 9, IllegalInput, 0, ""},
        {L"\xDC00", UtfMode::Lenient, 3, Done, 1, "\xED\xB0\x80"},
        {L"\xD800Z", UtfMode::Strict, 9, IllegalInput, 0, ""},
        {L"\xD800Z", UtfMode::Lenient, 9, Done, 2, "\xED\xA0\x80Z"},
        {L"A\xD83D\xDE00", UtfMode::Strict, 4, TargetFull, 1, "A"},
    };
    for (const auto& conversion : cases)
        Expect(conversion, ConvertUtf16ToUtf8);
}

TEST(UtfConversion, Utf8StopsInFrontOfWhatItCannotTake) {
    const Conversion<char, wchar_t> cases[] = {
        {"A\xE2\x82", UtfMode::Lenient, 9, SourceTruncated, 1, L"A"},
        {"\xFF", UtfMode::Lenient, 9, SourceTruncated, 0, L""},
        {"A\xF0\x9F\x98\x80", UtfMode::Lenient, 2, TargetFull, 1, L"A"},
        {"AB", UtfMode::Lenient, 1, TargetFull, 1, L"A"},
    };
    for (const auto& conversion : cases)
        Expect(conversion, ConvertUtf8ToUtf16);

    for (const char* const illFormed :
         {"\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
          "\xF5\x80\x80\x80", "\xFF\x80\x80\x80\x80\x80", "\xEDZ\x80", "\xF4Z\x80\x80", "\xE2\x82\xC0"}) {
        Expect<char, wchar_t>({illFormed, UtfMode::Lenient, 9, IllegalInput, 0, L""}, ConvertUtf8ToUtf16);
        EXPECT_FALSE(IsWellFormedUtf8Sequence(illFormed, static_cast<int32_t>(std::strlen(illFormed))));
    }
    // Sound bytes, but not as many as the lead byte announces.
    EXPECT_FALSE(IsWellFormedUtf8Sequence("A\x80", 2));
    EXPECT_FALSE(IsWellFormedUtf8Sequence("\xC3", 1));
    EXPECT_FALSE(IsWellFormedUtf8Sequence("\xC3\xA9\x80", 3));
    EXPECT_TRUE(IsWellFormedUtf8Sequence("\xC3\xA9", 2));
}

} // namespace
} // namespace Orn::Testing
