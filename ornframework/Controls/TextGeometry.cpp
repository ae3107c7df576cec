#include "ornframework/Controls/TextGeometry.h"

#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <ranges>

namespace Orn {

TextGeometry::TextGeometry(const LLook* look) {
    if (!look || !look->GetFontText() || !look->GetFontText()->GetFont())
        return;
    mText = look->GetFontText().Get();
    mArea = RectD(look->GetTextBox());
}

SizeD TextGeometry::GetTextSize() const {
    return mText ? SizeD(mText->GetTextSize()) : SizeD();
}

RectD TextGeometry::GetGap(int32_t index) const {
    if (!mText)
        return {};
    uint32_t line = mText->GetLineCount() - 1;
    const std::vector<int32_t> starts = GetLineStarts();
    while (line > 0 && starts[line] > index)
        --line;
    return GetGapInLine(line, std::max(index - starts[line], 0));
}

RectD TextGeometry::GetSpanRect(int32_t start, int32_t end) const {
    const RectD first = GetGap(start);
    const RectD last = GetGap(end);
    return RectD::FromEdges(std::min(first.x, last.x), first.y, std::max(first.x, last.x), last.Bottom());
}

int32_t TextGeometry::GetIndexAt(PointD point) const {
    if (!mText)
        return 0;
    uint32_t line = 0;
    while (line + 1 < mText->GetLineCount() && point.y >= GetGapInLine(line, 0).Bottom())
        ++line;

    const auto liesBeforePoint = [&](int32_t column) {
        return (GetGapInLine(line, column).x + GetGapInLine(line, column + 1).x) / 2 <= point.x;
    };
    const auto columns = std::views::iota(0, static_cast<int32_t>(mText->GetLines()[line].GetLength()));
    const auto passed = std::ranges::partition_point(columns, liesBeforePoint) - columns.begin();
    return GetLineStarts()[line] + static_cast<int32_t>(passed);
}

// The lines lack the breaks between them, and the blanks at which they were wrapped.
std::vector<int32_t> TextGeometry::GetLineStarts() const {
    const String& text = mText->GetText();
    std::vector<int32_t> starts;
    int32_t position = 0;
    for (const String& line : mText->GetLines()) {
        if (!starts.empty() && text[position] == L'\n')
            ++position;
        position = std::max(position, text.Find(line, position));
        starts.push_back(position);
        position = std::min<int32_t>(position + line.GetLength(), text.GetLength());
    }
    return starts;
}

RectD TextGeometry::GetGapInLine(uint32_t line, int32_t column) const {
    const String before = mText->GetLines()[line].Left(column);
    const RCPtr<LMeasurementRenderer> measurer = GetGraphicsHost().GetMeasurementRenderer();
    const double width =
        std::max(measurer->MeasureText(before, mText->GetFont()).Right() - measurer->GetTrailingMargin(), 0.0f);

    // A line is drawn from a whole pixel.
    const PointD corner = mArea.Origin() + PointD(RoundPointToInt(mText->GetLineRects()[line].Origin()));
    return {corner.x + width, corner.y, 0, static_cast<double>(mText->GetFont()->GetHeight())};
}

} // namespace Orn
