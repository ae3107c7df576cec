#include "ornframework/ControlBase/Skin/FontText.h"

#include "ornframework/ControlBase/Skin/WordWrap.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Text/StringArray.h"

#include <algorithm>

namespace Orn {
namespace {

constexpr std::wstring_view kLineSeparator = L"\n";

// Rounds a width up, but not for the last hundredth of a pixel.
constexpr float kAlmostOnePixel = 0.99f;

} // namespace

LFontText::LFontText(String text, RCPtr<LFont> font) : mText(std::move(text)), mFont(std::move(font)) {}

RCPtr<LFontText> LFontText::Create(const String& text, const RCPtr<LFont>& font) {
    return MakeRC<LFontText>(text, font);
}

bool LFontText::SetText(const String& text) {
    return Change(mText, text);
}

bool LFontText::SetFont(const RCPtr<LFont>& font) {
    if (mFont && font && *mFont == *font) {
        mFont = font;
        return false;
    }
    return Change(mFont, font);
}

bool LFontText::SetWordWrap(bool wordWrap) {
    return Change(mWordWrap, wordWrap);
}

bool LFontText::SetBoxSize(const SizeI& size) {
    return Change(mBoxSize, size);
}

bool LFontText::SetAlignment(float horizontal, float vertical) {
    if (mAlignment == PointF(horizontal, vertical))
        return false;
    mAlignment = {horizontal, vertical};
    mLineRects.Clear();
    return true;
}

const Array<String>& LFontText::GetLines() const {
    if (mLines.IsEmpty())
        mLines = BreakIntoLines(mBoxSize.width);
    return mLines;
}

const Array<RectF>& LFontText::GetLineRects() const {
    if (!IsLaidOut())
        mLineRects = PlaceLines();
    return mLineRects;
}

SizeI LFontText::GetTextSize() const {
    // Not RectF::Union, which would pass over the corner and the empty lines.
    PointF topLeft;
    PointF bottomRight;
    for (const RectF& line : GetLineRects()) {
        topLeft = {std::min(topLeft.x, line.x), std::min(topLeft.y, line.y)};
        bottomRight = {std::max(bottomRight.x, line.Right()), std::max(bottomRight.y, line.Bottom())};
    }
    const PointF extent = bottomRight - topLeft;
    return {RoundToInt(ClampFloatCoordinate(extent.x)), RoundToInt(ClampFloatCoordinate(extent.y))};
}

int32_t LFontText::GetHeightForWidth(int32_t width) const {
    return TruncateToInt(static_cast<double>(GetLineHeight()) * BreakIntoLines(width).GetCount());
}

int32_t LFontText::GetTextWidth() const {
    float widest = 0;
    for (const String& line : mText.Split(kLineSeparator))
        widest = std::max(widest, Measure(line).width);
    return TruncateToInt(widest + kAlmostOnePixel);
}

template <class T> bool LFontText::Change(T& member, const T& value) {
    if (member == value)
        return false;
    member = value;
    mLines.Clear();
    mLineRects.Clear();
    return true;
}

Array<String> LFontText::BreakIntoLines(int32_t width) const {
    Array<String> paragraphs = mText.Split(kLineSeparator);
    if (!mWordWrap)
        return paragraphs;

    const MeasureWidth measure = [this](std::wstring_view piece) { return Measure(String(piece)).width; };
    Array<String> lines;
    for (const String& paragraph : paragraphs)
        for (const std::wstring_view line : Wrap(paragraph, static_cast<float>(width), measure))
            lines.Add(String(line));
    return lines;
}

Array<RectF> LFontText::PlaceLines() const {
    const Array<String>& lines = GetLines();
    const SizeF box(mBoxSize);
    const auto lineHeight = static_cast<float>(GetLineHeight());
    const float top = (box.height - lineHeight * static_cast<float>(lines.GetCount())) * mAlignment.y;

    Array<RectF> rects;
    for (const String& line : lines) {
        const SizeF size = Measure(line);
        const float y = top + lineHeight * static_cast<float>(rects.GetCount());
        rects.Add({{(box.width - size.width) * mAlignment.x, y}, size});
    }
    return rects;
}

// The width counts from the pen's position, wherever the first glyph begins.
SizeF LFontText::Measure(const String& line) const {
    if (!mFont)
        return {};
    const RectF bounds = GetGraphicsHost().GetMeasurementRenderer()->MeasureText(line, mFont);
    return {bounds.Right(), bounds.height};
}

int32_t LFontText::GetLineHeight() const {
    return mFont ? mFont->GetHeight() : 0;
}

} // namespace Orn
