#pragma once

#include "ornframework/Renderer/FontRenderer/GlyphProcessor.h"

namespace Orn {

/// Turns text into glyphs for a back end that draws them itself. No font may be null. UI thread only.
class LFontRenderer : public virtual LRefCountedObject {
public:
    /// May be null.
    const RCPtr<LGlyphProcessor>& GetGlyphProcessor() const { return mGlyphProcessor; }

    /// The bounds of one line around the pen's position on the baseline; all zero when it cannot be laid out.
    virtual RectF MeasureText(const String& text, const ConstRCPtr<LFont>& font);

    /// kFailure, with `metrics` as they were, for a font that cannot be opened.
    virtual Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) = 0;

    /// Hands the text's glyphs to the processor as one run, whose first glyph has the index `startIndex`. A positive
    /// `widthLimit` ends it before the first glyph that would advance beyond that many pixels.
    /// kFailure, and no run, for a font that cannot be opened.
    virtual Result LayoutGlyphs(const String& text, const ConstRCPtr<LFont>& font, LGlyphProcessor& processor,
                                int32_t startIndex, float widthLimit, RunFlags flags) = 0;

    /// The bounds of the latest run of this renderer's own processor; all zero without one.
    virtual RectF GetLayoutBounds() const;

protected:
    explicit LFontRenderer(RCPtr<LGlyphProcessor> glyphProcessor) : mGlyphProcessor(std::move(glyphProcessor)) {}

private:
    RCPtr<LGlyphProcessor> mGlyphProcessor;
};

} // namespace Orn
