#pragma once

#include "ornframework/Renderer/OpenGL/GLGlyphRenderer.h"

namespace Orn::Testing {

/// The real glyph renderer, which also counts the glyphs that had to be rasterised for it.
class LCountingGlyphRenderer : public LGLGlyphRenderer {
public:
    void PlaceGlyph(const SGlyph& glyph) override {
        mImageCount += glyph.image ? 1 : 0;
        LGLGlyphRenderer::PlaceGlyph(glyph);
    }

    /// Since the last call.
    int TakeImageCount() { return std::exchange(mImageCount, 0); }

private:
    int mImageCount = 0;
};

} // namespace Orn::Testing
