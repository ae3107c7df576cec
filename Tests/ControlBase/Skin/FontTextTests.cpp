#include "ornframework/ControlBase/Skin/FontText.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/ControlBase/Skin/WordWrap.h"
#include "ornframework/System/Win32.h"

#include <gmock/gmock.h>

#include <random>

namespace Orn::Testing {
namespace {

using testing::ElementsAre;

// A character is 10 by 20.
struct FontTextTest : testing::Test {
    LeakCheck leaks;
    TestGraphicsHost host;
    RCPtr<LFont> font = LFont::GetFont(L"Arial", 10);
    RCPtr<LFontText> text = LFontText::Create({}, font);
};

TEST_F(FontTextTest, AlignsEachLineInTheBox) {
    text->SetText(L"abcd\n\nab");
    text->SetBoxSize({100, 100});
    text->SetAlignment(1, 0.5f);
    EXPECT_THAT(text->GetLineRects(), ElementsAre(RectF(60, 20, 40, 20), RectF(100, 40, 0, 0), RectF(80, 60, 20, 20)));
    EXPECT_EQ(text->GetTextSize(), SizeI(100, 80));
    EXPECT_EQ(text->GetTextWidth(), 40);

    text->SetBoxSize({10, 0});
    EXPECT_EQ(text->GetTextSize(), SizeI(40, 60)) << "text that sticks out to the left and above counts";
}

TEST_F(FontTextTest, AnEmptyTextIsOneLineAndNeedsNoFont) {
    EXPECT_EQ(text->GetLineCount(), 1u);
    EXPECT_EQ(text->GetHeightForWidth(50), 20);
    EXPECT_EQ(LFontText::Create(L"abc", nullptr)->GetTextSize(), SizeI());
}

TEST_F(FontTextTest, WrapsAtBlanksAndAfterHyphens) {
    const struct {
        const wchar_t* text;
        int32_t width;
        std::vector<String> lines;
    } cases[] = {
        {L"one two six", 111, {L"one two six"}},   {L"one two six", 110, {L"one two", L"six"}},
        {L"one \t two   ", 30, {L"one", L"two"}},  {L"overlong a", 30, {L"overlong", L"a"}},
        {L"well-known", 60, {L"well-", L"known"}}, {L"a well-known", 80, {L"a well-", L"known"}},
        {L"overlong-", 30, {L"overlong-"}},        {L"a b\n\nc", 10, {L"a", L"b", L"", L"c"}},
    };
    text->SetWordWrap(true);
    for (const auto& [paragraphs, width, lines] : cases) {
        SCOPED_TRACE(paragraphs);
        text->SetText(paragraphs);
        EXPECT_EQ(text->GetHeightForWidth(width), 20 * std::ssize(lines));
        text->SetBoxSize({width, 0});
        EXPECT_THAT(text->GetLines(), testing::ElementsAreArray(lines));
    }
}

TEST_F(FontTextTest, LaysOutOncePerChange) {
    text->SetText(L"abc def");
    text->GetLineCount();
    const int measured = host.GetRecorder()->GetMeasureCount();
    EXPECT_FALSE(text->SetText(L"abc def"));
    EXPECT_FALSE(text->SetFont(font));
    EXPECT_FALSE(text->SetWordWrap(false));
    EXPECT_EQ(text->GetTextSize(), SizeI(70, 20));
    EXPECT_EQ(host.GetRecorder()->GetMeasureCount(), measured);

    EXPECT_TRUE(text->SetFont(LFont::GetFont(L"Arial", 5)));
    EXPECT_EQ(text->GetTextSize(), SizeI(35, 10));
    EXPECT_TRUE(text->SetWordWrap(true));
    EXPECT_EQ(text->GetTextSize(), SizeI(15, 20));
    EXPECT_TRUE(text->SetAlignment(0, 1));
    EXPECT_EQ(text->GetLineRects()[0].y, -20);
}

TEST_F(FontTextTest, CountsTheFirstGlyphsOffsetAndRoundsTheWidthUp) {
    struct LFixedBounds : LRecordingRenderer {
        RectF MeasureText(const String&, const ConstRCPtr<LFont>&) override { return bounds; }
        RectF bounds;
    };
    const auto renderer = MakeRC<LFixedBounds>();
    host.SetMeasurementRenderer(renderer);
    renderer->bounds = {2, -8, 8, 10};
    EXPECT_EQ(text->GetTextWidth(), 10);
    renderer->bounds.width = 8.02f;
    EXPECT_EQ(text->GetTextWidth(), 11);
}

// The rule in its plain, slow form: shorten the whole text from the right, one break at a time.
size_t FitFromTheRight(std::wstring_view text, float width, const MeasureWidth& measure) {
    constexpr size_t kNone = std::wstring_view::npos;
    if (text.empty() || measure(text) < width)
        return text.size();
    for (;;) {
        const size_t blank = text.rfind(L' ');
        if (blank != kNone && blank >= 1) {
            if (measure(text.substr(0, blank)) <= width) {
                const size_t afterHyphen = text.rfind(L'-') + 1;
                return afterHyphen > blank && measure(text.substr(0, afterHyphen)) <= width ? afterHyphen : blank;
            }
            text = text.substr(0, blank);
            continue;
        }
        const size_t hyphen = text.substr(0, text.size() - 1).rfind(L'-');
        if (hyphen == kNone)
            return text.size();
        text = text.substr(0, hyphen + 1);
        if (measure(text) <= width)
            return text.size();
    }
}

TEST(WordWrap, BreaksWhereShorteningFromTheRightWould) {
    const MeasureWidth measure = [](std::wstring_view piece) {
        return static_cast<float>(piece.size() + 2 * std::ranges::count(piece, L'W'));
    };
    const std::wstring_view alphabets[] = {L"iW -", L"iiiiiWWW -", L"iiiiiiiiiiiiWWWWWWWWWWWW-",
                                           L"iiiiiiiiiiiWWWWWWWWW "};
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        const std::wstring_view alphabet = alphabets[round % std::size(alphabets)];
        std::wstring text(random() % (round % 3 ? 300 : 12), 0);
        for (wchar_t& character : text)
            character = alphabet[random() % alphabet.size()];
        const auto width = static_cast<float>(random() % (round % 5 ? 16 : 400));
        ASSERT_EQ(FitLength(text, width, measure), FitFromTheRight(text, width, measure))
            << '"' << String(text) << "\" in " << width;
    }
}

/// The lines of a paragraph as defined: each rest fitted from the right, without the white space at the breaks.
std::vector<std::wstring_view> WrapFromTheRight(std::wstring_view paragraph, float width, const MeasureWidth& measure) {
    std::vector<std::wstring_view> lines;
    std::wstring_view rest = paragraph;
    for (;;) {
        const size_t length = FitFromTheRight(rest, width, measure);
        lines.push_back(rest.substr(0, length));
        const size_t next = rest.find_first_not_of(L" \t\r\n", length);
        if (next == std::wstring_view::npos)
            return lines;
        rest.remove_prefix(next);
    }
}

TEST(WordWrap, BreaksAParagraphWhereFittingEachRestFromTheRightWould) {
    // A narrow and a wide character, so that lines of one length differ in width.
    const MeasureWidth measure = [](std::wstring_view piece) {
        return static_cast<float>(piece.size() + 2 * std::ranges::count(piece, L'W'));
    };
    std::mt19937 random(8);
    const auto pick = [&](uint32_t count) { return static_cast<uint32_t>(random() % count); };
    for (int round = 0; round < 120; ++round) {
        // Words of every length from one character to far beyond a line, some of them hyphenated and some hyphens at
        // either end, and runs of white space between them.
        std::wstring paragraph;
        while (paragraph.size() < 600) {
            const uint32_t wordLength = pick(6) == 0 ? 1 + pick(200) : 1 + pick(12);
            for (uint32_t character = 0; character < wordLength; ++character)
                paragraph += L"iWiii--"[pick(round % 2 ? 7 : 5)];
            paragraph += std::wstring(1 + pick(2) * pick(3), L" \t "[pick(3)]);
        }
        const auto width = static_cast<float>(1 + pick(round % 3 ? 40 : 300));
        ASSERT_EQ(Wrap(paragraph, width, measure), WrapFromTheRight(paragraph, width, measure)) << round;
    }
}

/// A text whose characters from `readable` on lie in pages that cannot be read. The first read there is counted, and
/// the pages are made readable for the rest. One at a time.
class FencedText {
public:
    FencedText(std::wstring_view text, size_t readable) {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        const size_t fence = readable * sizeof(wchar_t);
        EXPECT_EQ(fence % system.dwPageSize, 0u);
        mSize = text.size() * sizeof(wchar_t);
        mBase = static_cast<wchar_t*>(VirtualAlloc(nullptr, mSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        std::ranges::copy(text, mBase);
        mFenced = reinterpret_cast<std::byte*>(mBase) + fence;
        mFencedSize = mSize - fence;
        DWORD previous = 0;
        VirtualProtect(mFenced, mFencedSize, PAGE_NOACCESS, &previous);
        sCurrent = this;
        mHandler = AddVectoredExceptionHandler(1, &FencedText::OnException);
    }
    FencedText(const FencedText&) = delete;
    FencedText& operator=(const FencedText&) = delete;
    ~FencedText() {
        RemoveVectoredExceptionHandler(mHandler);
        sCurrent = nullptr;
        VirtualFree(mBase, 0, MEM_RELEASE);
    }

    std::wstring_view Get() const { return {mBase, mSize / sizeof(wchar_t)}; }
    bool WasReadBeyond() const { return mWasReadBeyond; }

private:
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        FencedText* const text = sCurrent;
        if (!text || record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record.NumberParameters < 2)
            return EXCEPTION_CONTINUE_SEARCH;
        const auto* const address = reinterpret_cast<const std::byte*>(record.ExceptionInformation[1]);
        if (address < text->mFenced || address >= text->mFenced + text->mFencedSize)
            return EXCEPTION_CONTINUE_SEARCH;
        text->mWasReadBeyond = true;
        DWORD previous = 0;
        VirtualProtect(text->mFenced, text->mFencedSize, PAGE_READONLY, &previous);
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    static inline FencedText* sCurrent = nullptr;
    wchar_t* mBase = nullptr;
    size_t mSize = 0;
    std::byte* mFenced = nullptr;
    size_t mFencedSize = 0;
    void* mHandler = nullptr;
    bool mWasReadBeyond = false;
};

TEST(WordWrap, ALineReadsTheTextLittleFurtherThanItMeasures) {
    // Each line of a long text is fitted in turn; were each to read on to the end, the whole would take the square of
    // its length.
    constexpr size_t kReadable = 16384;
    const MeasureWidth measure = [](std::wstring_view piece) { return static_cast<float>(piece.size()); };
    std::wstring hyphenated;
    while (hyphenated.size() < 4 * kReadable)
        hyphenated += L"a-";
    const struct {
        std::wstring text;
        size_t length;
    } cases[] = {{hyphenated, 40}, {L"lead " + hyphenated, 4}, {std::wstring(100, L'a') + L" " + hyphenated, 100}};
    for (const auto& [text, length] : cases) {
        const FencedText fenced(text, kReadable);
        EXPECT_EQ(FitLength(fenced.Get(), 40, measure), length) << length;
        EXPECT_FALSE(fenced.WasReadBeyond()) << length;
    }
}

} // namespace
} // namespace Orn::Testing
