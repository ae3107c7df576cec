#pragma once

#include "ornframework/Renderer/FontRenderer/FontRenderer.h"

#include <memory>

namespace Orn {

/// Glyphs from the installed font files, at 96 DPI.
///
/// All renderers that live at one time share FreeType and the catalogue of `LFontFileInfo`: the first fills it and
/// the last empties it. The operations raise what `LFontFileInfo::GetFileID` raises.
class LFreetypeFontRenderer : public LFontRenderer {
public:
    explicit LFreetypeFontRenderer(RCPtr<LGlyphProcessor> glyphProcessor);
    ~LFreetypeFontRenderer() override;

    Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) override;

    /// Leaves out characters for which the face has no glyph. Fonts below 8 points are not anti-aliased.
    Result LayoutGlyphs(const String& text, const ConstRCPtr<LFont>& font, LGlyphProcessor& processor,
                        int32_t startIndex, float widthLimit, RunFlags flags) override;

private:
    class Library;

    std::shared_ptr<Library> mLibrary;
};

} // namespace Orn
