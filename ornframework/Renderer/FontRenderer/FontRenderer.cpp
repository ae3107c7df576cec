#include "ornframework/Renderer/FontRenderer/FontRenderer.h"

#include <algorithm>

namespace Orn {

RectF LFontRenderer::MeasureText(const String& text, const ConstRCPtr<LFont>& font) {
    if (!mGlyphProcessor || Failed(LayoutGlyphs(text, font, *mGlyphProcessor, 0, 0, kMeasuringRun)))
        return {};

    const RectF glyphs = GetLayoutBounds();
    const float top = std::min(glyphs.Top(), static_cast<float>(font->GetAscent()));
    const float bottom = std::max(glyphs.Bottom(), static_cast<float>(font->GetDescent()));
    return RectF::FromEdges(glyphs.Left(), top, glyphs.Right() + 1, bottom);
}

RectF LFontRenderer::GetLayoutBounds() const {
    return mGlyphProcessor ? mGlyphProcessor->GetRunBounds() : RectF();
}

} // namespace Orn
