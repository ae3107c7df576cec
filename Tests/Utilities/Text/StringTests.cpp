#include "Tests/Support/Core/FailingAllocations.h"
#include "Tests/Support/Core/LeakCheck.h"
#include "ornframework/Utilities/Text/ByteEncoding.h"
#include "ornframework/Utilities/Text/StringArray.h"
#include "ornframework/Utilities/Text/StringTable.h"
#include "ornframework/Utilities/Text/WrapperStringable.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::Pair;

RCPtr<LIBuffer> BufferOf(std::string_view bytes) {
    RCPtr<LIBuffer> buffer = LBufferT<1, 0>::Create(static_cast<uint32_t>(bytes.size()));
    std::ranges::copy(bytes, buffer->GetDataAs<char>());
    return buffer;
}

TEST(String, CopiesShareTheirCharactersUntilOneChanges) {
    const String original = L"ab";
    String copy = original;
    EXPECT_EQ(static_cast<const void*>(copy.GetText()), original.GetText());
    copy += L"cd";
    EXPECT_EQ(original, L"ab");
    EXPECT_EQ(copy, L"abcd");
    EXPECT_FALSE(copy.IsLocked());

    copy = original;
    copy.Lock()[0] = L'x';
    EXPECT_EQ(original, L"ab");
}

TEST(String, EveryEmptyTextIsTheSharedOne) {
    String cut;
    cut.Assign(L"abc", 0);
    String unlocked = L"abc";
    unlocked.Lock()[0] = 0;
    unlocked.Unlock();
    for (const String& text :
         {String(), String(L'\0'), String(static_cast<const wchar_t*>(nullptr)), String(""), cut, unlocked}) {
        EXPECT_EQ(static_cast<const void*>(text.GetText()), EmptyString.GetText());
        EXPECT_EQ(text.GetLength(), 0u);
    }
}

TEST(String, LockingCutsTheTextToTheRoomAskedFor) {
    const std::pair<uint32_t, const wchar_t*> cases[] = {{0, L"abc"}, {1, L""}, {2, L"a"}, {500, L"abc"}};
    for (const auto& [room, expected] : cases) {
        for (const bool shared : {false, true}) {
            String text = L"abc";
            const String other = shared ? text : String();
            ASSERT_NE(text.Lock(room), nullptr);
            EXPECT_EQ(text.Lock(), nullptr);
            EXPECT_EQ(text.Unlock(), kOk);
            EXPECT_EQ(text.Unlock(), kNothingToDo);
            EXPECT_EQ(text, expected);
        }
    }
}

TEST(String, ALockedStringIsWrittenInPlaceAndNeverShared) {
    String text;
    wchar_t* const units = text.Lock(5);
    text = String(L"ab");
    EXPECT_STREQ(units, L"ab");
    EXPECT_EQ(text.GetLength(), 2u);

    const String copy = text;
    units[0] = L'x';
    EXPECT_EQ(copy, L"ab");
    EXPECT_FALSE(copy.IsLocked());

    text.Assign("far too long");
    EXPECT_STREQ(units, L"far ");
    text.Append(L"away");
    EXPECT_EQ(text, L"far away");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(text.IsLocked());
}

TEST(String, TakesTextThatLiesInItself) {
    const std::wstring half(300, L'x');
    String text(L"ab" + half);
    text.Assign(text.GetText() + 2);
    EXPECT_EQ(text, half);
    text.Append(text);
    EXPECT_EQ(text, half + half);
    text = L"ab";
    text.Insert(1, text);
    EXPECT_EQ(text, L"aabb");
}

TEST(String, SharesAByteBufferOnlyWhenItFitsAndNeverWritesIt) {
    using namespace std::literals;
    const RCPtr<LIBuffer> fitting = BufferOf("abc\0"sv);
    EXPECT_EQ(StringA(fitting).GetText(), fitting->GetData());
    for (const std::string_view bytes : {"abc"sv, "abc\0de"sv}) {
        const RCPtr<LIBuffer> buffer = BufferOf(bytes);
        EXPECT_EQ(StringA(buffer), "abc");
        EXPECT_EQ(std::string_view(buffer->GetDataAs<char>(), buffer->GetSize()), bytes);
    }
}

TEST(String, InsertsAndErasesAsAStandardStringDoes) {
    std::mt19937 random(1);
    String text;
    std::wstring model;
    for (int step = 0; step < 500; ++step) {
        const auto index = static_cast<uint32_t>(random() % (model.size() + 2));
        const uint32_t count = random() % 7;
        const Result expected = index <= model.size() ? kOk : kInvalidArgument;
        if (step % 3 == 0) {
            ASSERT_EQ(text.Erase(index, count), expected);
            if (expected == kOk)
                model.erase(index, count);
        } else {
            ASSERT_EQ(step % 2 ? text.Insert(index, L"vwxy", count) : text.Insert(index, "vwxy", count), expected);
            if (expected == kOk)
                model.insert(index, std::wstring_view(L"vwxy").substr(0, count));
        }
        ASSERT_EQ(text, model);
    }
}

TEST(String, ASubstringIsThePartOfTheRangeThatLiesInTheText) {
    const String text = L"abcdef";
    const std::tuple<int32_t, int32_t, const wchar_t*> cases[] = {
        {1, 2, L"bc"},  {1, INT32_MAX, L"bcdef"}, {6, 1, L""},  {2, 0, L""},  {2, -1, L"cdef"},
        {-2, 2, L"ef"}, {-8, 4, L"ab"},           {-8, 1, L""}, {-8, 0, L""}, {INT32_MIN, -1, L"abcdef"}};
    for (const auto& [start, count, expected] : cases)
        EXPECT_EQ(text.Mid(start, count), expected) << start << ", " << count;
    EXPECT_EQ(text.Left(9), text);
    EXPECT_EQ(text.Right(2), L"ef");
    EXPECT_EQ(text.Right(9), text);
    EXPECT_EQ(text.Right(0), L"");
}

TEST(String, TrimsReplacesAndChangesCase) {
    EXPECT_EQ(String(L" a ").TrimLeft(), L"a ");
    EXPECT_EQ(String(L" a ").TrimRight(), L" a");
    EXPECT_EQ(String(L"\t a b\r\n").Trim(), L"a b");
    EXPECT_EQ(String(L" \t\r\n").TrimLeft(), L"");
    EXPECT_EQ(String(L"1.0.00").TrimRight(L"0."), L"1");
    EXPECT_EQ(String(L"aB1").ToUpper(), L"AB1");
    EXPECT_EQ(String(L"aB1").ToLower(), L"ab1");
    EXPECT_EQ(StringA("a\xC3\xA9").ToUpper(), "A\xC3\xA9");

    String path = L"a:b/c";
    path.ReplaceChars(L":/", 0);
    path.AppendChar(L'\0');
    EXPECT_EQ(path, L"a:b/c");
    path.ReplaceChars(L":/", L'_');
    EXPECT_EQ(path, L"a_b_c");
}

TEST(String, SplitKeepsEmptyPiecesButNotOneBehindTheLastDelimiter) {
    const auto split = [](const String& text) {
        std::ostringstream pieces;
        for (const String& piece : text.Split(L".,"))
            pieces << '[' << piece << ']';
        return pieces.str();
    };
    EXPECT_EQ(split(L""), "[]");
    EXPECT_EQ(split(L"a"), "[a]");
    EXPECT_EQ(split(L".a,.b."), "[][a][][b]");
    EXPECT_EQ(split(L"a.."), "[a][]");
}

TEST(String, ComparesByUnsignedCodeUnit) {
    const String ascending[] = {L"", L"B", L"a", L"ab", L"abc", L"\x7FFF", L"\xFFFD"};
    for (const String& left : ascending) {
        for (const String& right : ascending) {
            EXPECT_EQ(left < right, &left < &right);
            EXPECT_EQ(left == String(right.GetText()), &left == &right);
        }
    }
    EXPECT_TRUE(String() == static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(StringA("\xC3\xA9") == L"\xE9");
    EXPECT_LT(String(L"a").CompareNoCase(L"B"), 0);
}

TEST(String, FindsCharactersFromEitherEnd) {
    const String text = L"1.5.2\xE9";
    EXPECT_EQ(text.Find(L'.', 2), 3);
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.ReverseFind('x'), -1);
    EXPECT_EQ(text.ReverseFind('\0'), 6);
    EXPECT_EQ(text.ReverseFind('\xE9'), -1);
    EXPECT_EQ(text.ReverseFind(L'\xE9'), 5);
}

TEST(String, FormatsWithTheWindowsMeaningsAndCutsWhatIsTooLong) {
    EXPECT_EQ(String::Format(L"%s %s %I64X %I32d", L"a", String(L"b"), uint64_t{0xAB00000000}, -1),
              L"a b AB00000000 -1");
    EXPECT_EQ(StringA::Format("%s=%u", StringA("n"), 3u), "n=3");
    EXPECT_EQ(String::Format(L"%s", String(std::wstring(20000, L'x'))), std::wstring(16383, L'x'));
}

// A string table's text that becomes a format may ask for other arguments than the caller gives, or for more; a
// conversion that reads the wrong kind, or beyond the arguments, would read or write memory that it was not given.
TEST(String, FormatsATextThatIsReadOnlyWhenItsConversionsAreThoseOfTheArguments) {
    using enum FormatArgument;
    const std::tuple<const wchar_t*, std::vector<FormatArgument>, bool> cases[] = {
        {L"Found: %u", {Integer}, true},
        {L"%s (%s)", {Text, Text}, true},
        {L"No conversion at all", {Text}, true},
        {L"%s, and the address unused", {Text, Text}, true},
        {L"100%% of %-5u, %05X, %+.3d, %#o, %hd, %ld", {Integer, Integer, Integer, Integer, Integer, Integer}, true},
        {L"%I64d and %llx", {LongInteger, LongInteger}, true},
        {L"%.2f %e %lG %Lg", {Real, Real, Real, Real}, true},
        {L"%-20.4s", {Text}, true},
        {L"%u %u", {Integer}, false},
        {L"%x%x%x%x", {Integer}, false},
        {L"%s", {Integer}, false},
        {L"%u", {Text}, false},
        {L"%d", {LongInteger}, false},
        {L"%I64d", {Integer}, false},
        {L"%lld", {Integer}, false},
        {L"%f", {Integer}, false},
        {L"%n", {Integer}, false},
        {L"%p", {Text}, false},
        {L"%S %ls %hs %ws", {Text, Text, Text, Text}, false},
        {L"%c", {Integer}, false},
        {L"%*u", {Integer, Integer}, false},
        {L"%.*s", {Integer, Text}, false},
        {L"%1$s", {Text}, false},
        {L"%99999u", {Integer}, false},
        {L"%.99999f", {Real}, false},
        {L"ends in %", {Integer}, false},
        {L"%5%", {Integer}, false},
        {L"%hhd", {Integer}, false},
    };
    for (const auto& [format, arguments, fits] : cases) {
        EXPECT_EQ(String::FitsArguments(format, arguments), fits) << format;
        const std::string narrow = StringA(format).GetText();
        EXPECT_EQ(StringA::FitsArguments(narrow.c_str(), arguments), fits) << narrow;
    }

    EXPECT_EQ(String::FormatChecked(L"100%% of %u", 4u), L"100% of 4");
    EXPECT_EQ(String::FormatChecked(L"%s (%s)", String(L"Studio"), L"10.0.0.1"), L"Studio (10.0.0.1)");
    EXPECT_EQ(String::FormatChecked(L"Only %s", String(L"Studio"), String(L"10.0.0.1")), L"Only Studio");
    EXPECT_EQ(StringA::FormatChecked("%I64X %.1f", uint64_t{0xAB00000000}, 2.5), "AB00000000 2.5");
    for (const wchar_t* damaged : {L"Found: %s", L"%x%x%x%x", L"%n", L"%u of %u", L"%*u"})
        EXPECT_EQ(String::FormatChecked(damaged, 4u), damaged) << "shown as written";
}

// Formats made at random from the pieces of conversions, with arguments that would fault when read as another kind:
// a number read as text points at nothing, and "%n" writes. Every text is either formatted or shown as written.
TEST(String, FormatsNoTextMadeAtRandomThatReadsOtherArgumentsThanItWasGiven) {
    constexpr const wchar_t* kPieces[] = {L"%", L"%%", L"-", L"+", L"0",  L"#", L" ", L"5",   L"12", L"99999",
                                          L".", L"*",  L"h", L"l", L"ll", L"L", L"I", L"I64", L"$",  L"d",
                                          L"u", L"x",  L"s", L"S", L"f",  L"g", L"n", L"p",   L"c",  L"a b"};
    std::mt19937 random(28);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(1, 12);
    int formatted = 0;
    for (int round = 0; round < 20'000; ++round) {
        String format;
        for (int count = length(random); count > 0; --count)
            format += kPieces[piece(random)];
        const String result = String::FormatChecked(format, 1u, String(L"text"), 2.5, uint64_t{1});
        if (result != format)
            ++formatted;
        ASSERT_LT(result.GetLength(), 16384u) << format;
    }
    EXPECT_GT(formatted, 1'000) << "the pieces make many formats that fit";
}

TEST(String, WritesAndReadsNumbers) {
    const std::tuple<int32_t, int32_t, const wchar_t*> cases[] = {
        {1234, 2, L"12.34"}, {5, 3, L".005"}, {-5, 1, L"-.5"}, {-5, 3, L"-.005"}, {INT32_MIN, 0, L"-2147483648"}};
    for (const auto& [value, decimals, expected] : cases)
        EXPECT_EQ(String::FromInt(value, decimals), expected);
    EXPECT_EQ(String::FromUInt(UINT32_MAX, 1), L"429496729.5");
    EXPECT_EQ(String::FromDouble(2.5, 2), L"2.50");
    EXPECT_EQ(String::FromDouble(2.5, -1), L"2.500000");
    EXPECT_EQ(String(L" -12x").ToInt(), -12);
    EXPECT_EQ(String(L"1.5x").ToDouble(), 1.5);
}

TEST(String, EncodesBytesAndDecodesBase64) {
    EXPECT_EQ(StringA::EncodeBytes(ByteEncoding::Hexadecimal, "\x0F\xA0", 2), "0FA0");
    EXPECT_EQ(StringA::EncodeBytes(ByteEncoding{2}, "ab", 2), "");
    const std::pair<std::string_view, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(StringA::EncodeBytes(ByteEncoding::Base64, bytes.data(), static_cast<uint32_t>(bytes.size())), text);
        EXPECT_EQ(DecodeBase64(text), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    for (const char* const malformed : {"Zg", "Z===", "Zg=a", "Z g="})
        EXPECT_FALSE(DecodeBase64(malformed)) << malformed;
}

TEST(String, ConversionKeepsWhatCameBeforeAFault) {
    String wide;
    EXPECT_EQ(UTF8ToUTF16(wide, "\xE2\x82\xAC!?", 4), kOk);
    EXPECT_EQ(wide, L"\x20AC!");
    EXPECT_EQ(UTF8ToUTF16(wide, "ab\xFFxyz"), kFailure);
    EXPECT_EQ(wide, L"ab");

    StringA narrow;
    EXPECT_EQ(UTF16ToUTF8(narrow, L"\x20AC\xD800"), kOk);
    EXPECT_EQ(narrow, "\xE2\x82\xAC\xED\xA0\x80");
    EXPECT_EQ(UTF16ToUTF8(narrow, L"a\xD83D\xDE00", 2), kFailure);
    EXPECT_EQ(narrow, "a");
    EXPECT_EQ(UTF16ToUTF8(narrow, nullptr), kOk);
    EXPECT_TRUE(narrow.IsEmpty());
}

TEST(StringArray, FindsByTextAndByAddress) {
    const StringArray names{L"One", L"two", L"one"};
    EXPECT_EQ(names.Find(L"one"), 2);
    EXPECT_EQ(names.Find(L"one", false), 0);
    EXPECT_EQ(names.Find(L"ONE", false, 1), 2);
    EXPECT_EQ(names.Find(L"one", true, 3), -1);
    EXPECT_EQ(names.FindByDataPointer(names[1].GetText()), 1);
    EXPECT_EQ(names.FindByDataPointer(L"two"), -1);
}

TEST(StringWrapper, GivesItsTextThroughAnyPointer) {
    const LeakCheck leakCheck;
    const RCPtr<LTaggableObject> tag = LStringWrapper::Create(L"item");
    EXPECT_EQ(tag->ToString(), L"item");
    EXPECT_EQ(RCPtr<LStringWrapper>(tag)->GetLength(), 4u);
}

TEST(StringTable, KeepsOneTextAnIdentifierInOrder) {
    LStringTable table;
    EXPECT_EQ(table.SetString(L"", L"x"), kInvalidArgument);
    for (const wchar_t* const id : {L"MENU.2", L"MENU_LABEL", L"MENU", L"MENU.1", L"menu.0"})
        EXPECT_EQ(table.SetString(id, L"old"), kOk);
    EXPECT_EQ(table.SetString(L"MENU.1", L"new"), kNothingToDo);
    EXPECT_THAT(table.GetEntriesWithPrefix(L"MENU."),
                ElementsAre(Pair(String(L"MENU.1"), String(L"new")), Pair(String(L"MENU.2"), String(L"old"))));

    String text = L"fallback";
    EXPECT_FALSE(table.GetString(L"Menu", text));
    EXPECT_EQ(text, L"fallback");
    EXPECT_TRUE(table.GetString(L"MENU", text));
    EXPECT_EQ(text, L"old");
}

// A copy shares the entries until it is written, and a write that finds no room leaves both tables as they were.
TEST(StringTable, ACopySharesItsEntriesUntilAWriteThatSucceeds) {
    const RCPtr<LStringTable> original = LStringTable::Create({{L"A", L"a"}, {L"B", L"b"}});
    for (uint64_t refused = 0;; ++refused) {
        const RCPtr<LStringTable> copy = original->Copy();
        ASSERT_TRUE(copy->SharesEntriesWith(*original));
        bool threw = false;
        bool hasRefused = false;
        {
            const FailingAllocations noRoom(refused, 1);
            try {
                copy->SetString(L"C", L"c");
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            hasRefused = noRoom.HasRefused();
        }
        EXPECT_THAT(original->GetEntries(), ElementsAre(Pair(L"A", L"a"), Pair(L"B", L"b"))) << refused;
        if (threw) {
            EXPECT_TRUE(copy->SharesEntriesWith(*original) || copy->GetEntries() == original->GetEntries());
            continue;
        }
        EXPECT_FALSE(copy->SharesEntriesWith(*original));
        EXPECT_EQ(copy->GetString(L"C"), L"c");
        if (!hasRefused)
            break;
    }
}

} // namespace
} // namespace Orn::Testing
