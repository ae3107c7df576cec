#include "ornframework/ControlBase/Skin/WordWrap.h"

#include <algorithm>
#include <optional>

namespace Orn {
namespace {

constexpr wchar_t kBlank = L' ';
constexpr wchar_t kHyphen = L'-';
constexpr std::wstring_view kWhiteSpace = L" \t\r\n";
constexpr std::wstring_view kBreakCharacters = L" -";

// Measuring is dear and costs by the character, so this looks at little more than one line's worth of a long text,
// and bisects among the places where it could break. It reads the text no further than it measures, but for the end
// of the word behind the line, which the next line begins with: so a paragraph's lines take time in proportion to it.
class LineFitter {
public:
    LineFitter(std::wstring_view text, float width, const MeasureWidth& measure)
        : mText(text), mWidth(width), mMeasure(measure) {}

    size_t FitLength() const {
        const std::wstring_view window = FindWindow();
        // Strictly: a text exactly as wide as the line is broken.
        if (window.size() == mText.size() && mMeasure(mText) < mWidth)
            return mText.size();
        if (const std::optional<size_t> blank = LongestThatFits(BreaksBeforeBlanks(window)))
            return ExtendToHyphen(*blank, window);
        return FitFirstWord(window);
    }

private:
    static constexpr size_t kFirstWindow = 64;
    static constexpr size_t kNone = std::wstring_view::npos;

    bool Fits(size_t length) const { return mMeasure(mText.substr(0, length)) <= mWidth; }

    // A beginning of the text that is too wide already, or else all of it. No longer piece fits either.
    std::wstring_view FindWindow() const {
        size_t length = kFirstWindow;
        while (length < mText.size() && Fits(length))
            length *= 2;
        return mText.substr(0, length);
    }

    static std::vector<size_t> BreaksBeforeBlanks(std::wstring_view text) {
        std::vector<size_t> lengths;
        for (size_t length = 1; length < text.size(); ++length)
            if (text[length] == kBlank)
                lengths.push_back(length);
        return lengths;
    }

    static std::vector<size_t> BreaksAfterHyphens(std::wstring_view word) {
        std::vector<size_t> lengths;
        for (size_t length = 1; length < word.size(); ++length)
            if (word[length - 1] == kHyphen)
                lengths.push_back(length);
        return lengths;
    }

    std::optional<size_t> LongestThatFits(const std::vector<size_t>& ascendingLengths) const {
        const auto tooLong =
            std::ranges::partition_point(ascendingLengths, [&](size_t length) { return Fits(length); });
        return tooLong == ascendingLengths.begin() ? std::nullopt : std::optional(*(tooLong - 1));
    }

    // Of the next word, only the piece up to its last hyphen is tried. A hyphen behind the window cannot fit, so the
    // word is read beyond the window only as far as its next hyphen.
    size_t ExtendToHyphen(size_t blank, std::wstring_view window) const {
        const size_t wordEnd = window.find(kBlank, blank + 1);
        if (wordEnd == kNone && window.size() < mText.size()) {
            const size_t next = mText.find_first_of(kBreakCharacters, window.size());
            if (next != kNone && mText[next] == kHyphen)
                return blank;
        }
        const size_t hyphen = window.substr(0, wordEnd).rfind(kHyphen);
        return hyphen != kNone && hyphen > blank && Fits(hyphen + 1) ? hyphen + 1 : blank;
    }

    size_t FitFirstWord(std::wstring_view window) const {
        // The word as far as the window holds it; no longer piece fits.
        const std::wstring_view word = window.substr(0, window.find(kBlank, 1));
        if (const std::optional<size_t> length = LongestThatFits(BreaksAfterHyphens(word)))
            return *length;
        // The line overflows, up to the word's first hyphen or its end, however far that is.
        for (size_t length = 0; length < mText.size(); ++length) {
            if (mText[length] == kHyphen)
                return length + 1;
            if (mText[length] == kBlank && length > 0)
                return length;
        }
        return mText.size();
    }

    std::wstring_view mText;
    float mWidth;
    const MeasureWidth& mMeasure;
};

} // namespace

size_t FitLength(std::wstring_view text, float width, const MeasureWidth& measure) {
    return LineFitter(text, width, measure).FitLength();
}

std::vector<std::wstring_view> Wrap(std::wstring_view paragraph, float width, const MeasureWidth& measure) {
    std::vector<std::wstring_view> lines;
    std::wstring_view rest = paragraph;
    do {
        const size_t length = FitLength(rest, width, measure);
        lines.push_back(rest.substr(0, length));
        rest.remove_prefix(std::min(rest.find_first_not_of(kWhiteSpace, length), rest.size()));
    } while (!rest.empty());
    return lines;
}

} // namespace Orn
