#pragma once

#include "ornframework/Utilities/Geometry/Rect.h"

#include <vector>

namespace Orn {

class LFontText;
class LLook;

/// Where the characters of a look's text lie, in the coordinates of a control that is not scrolled.
/// Valid while the look lives. With a look that is null or shows no text, everything is at 0.
class TextGeometry {
public:
    explicit TextGeometry(const LLook* look);

    /// The look's box for its text.
    const RectD& GetArea() const { return mArea; }

    /// From the area's corner to the end of the text.
    SizeD GetTextSize() const;

    /// The gap before the character of that index: as high as a line, and without width.
    RectD GetGap(int32_t index) const;

    /// Around the characters from `start` up to, but without, `end`.
    RectD GetSpanRect(int32_t start, int32_t end) const;

    /// The index of the gap that is nearest to the point.
    int32_t GetIndexAt(PointD point) const;

private:
    std::vector<int32_t> GetLineStarts() const;
    RectD GetGapInLine(uint32_t line, int32_t column) const;

    const LFontText* mText = nullptr;
    RectD mArea;
};

} // namespace Orn
