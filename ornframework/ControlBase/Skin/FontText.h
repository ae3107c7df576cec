#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Font.h"
#include "ornframework/Utilities/Storage/Array.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// A text in one font, broken into lines and aligned in a box. It is laid out on demand, once per change, with the
/// application's measurement renderer. Without a font, everything measures 0.
class LFontText : public virtual LRefCountedObject {
public:
    LFontText(String text, RCPtr<LFont> font);
    static RCPtr<LFontText> Create(const String& text, const RCPtr<LFont>& font);

    const String& GetText() const { return mText; }
    const RCPtr<LFont>& GetFont() const { return mFont; }

    /// Each setter answers whether anything changed.
    bool SetText(const String& text);
    bool SetFont(const RCPtr<LFont>& font);
    bool SetWordWrap(bool wordWrap);
    bool SetBoxSize(const SizeI& size);
    /// The share of the free room that goes before the text: 0 start, 0.5 centre, 1 end.
    bool SetAlignment(float horizontal, float vertical);

    /// False from a change until the lines are next asked for.
    bool IsLaidOut() const { return !mLineRects.IsEmpty(); }

    /// At least 1.
    uint32_t GetLineCount() const { return GetLineRects().GetCount(); }
    const Array<String>& GetLines() const;
    /// Relative to the box, one font height apart. An empty line's rectangle has no size.
    const Array<RectF>& GetLineRects() const;

    /// The size of the smallest rectangle around all lines and the box's top left corner.
    SizeI GetTextSize() const;

    /// The height that the text would take in a box of that width.
    int32_t GetHeightForWidth(int32_t width) const;

    /// The width of the widest line when nothing wraps.
    int32_t GetTextWidth() const;

private:
    template <class T> bool Change(T& member, const T& value);
    Array<String> BreakIntoLines(int32_t width) const;
    Array<RectF> PlaceLines() const;
    SizeF Measure(const String& line) const;
    int32_t GetLineHeight() const;

    String mText;
    RCPtr<LFont> mFont;
    PointF mAlignment;
    bool mWordWrap = false;
    SizeI mBoxSize;
    /// Both are empty while stale.
    mutable Array<String> mLines;
    mutable Array<RectF> mLineRects;
};

} // namespace Orn
