#pragma once

#include "ornframework/Renderer/FontRenderer/GlyphProcessor.h"
#include "ornframework/Renderer/OpenGL/GLTexture.h"
#include "ornframework/Utilities/Storage/PurgableObjectCache.h"

#include <optional>
#include <vector>

namespace Orn {

/// Keeps the glyphs of the fonts used last, and draws them as quads in the current colour, with the top of the line
/// at the origin. It serves one GL context, which must be current for runs that upload or draw; others need none.
class LGLGlyphRenderer : public LGlyphProcessor {
public:
    class LCachedFont;

    LGLGlyphRenderer();
    ~LGLGlyphRenderer() override;

    void BeginRun(const ConstRCPtr<LFont>& font, RunFlags flags) override;
    void EndRun() override;

    /// All of the glyph is missing, or nothing; nothing outside a run.
    GlyphParts FindGlyph(SGlyph& glyph) override;

    /// Does nothing outside a run. A glyph that is too large for the atlas takes its room but is not drawn.
    void PlaceGlyph(const SGlyph& glyph) override;

    RectF GetRunBounds() const override { return mRunBounds; }

private:
    static constexpr int32_t kMaxFonts = 16;

    void HoldUploadedFont();
    void DrawCurrentGlyph(const PointF& pen) const;
    void AddToRunBounds(const SGlyph& glyph);

    PurgableObjectCache<LCachedFont, ConstRCPtr<LFont>, int32_t, &LFont::GetUniqueID> mFonts{kMaxFonts};

    /// Those with a texture, so that one that is evicted while text is measured waits for its GL context.
    std::vector<RCPtr<LCachedFont>> mUploadedFonts;

    RCPtr<LCachedFont> mCurrentFont;
    SCachedGlyph mCurrentGlyph;
    RectF mRunBounds;
    RunFlags mRunFlags;
};

/// The glyph atlas of one font: a texture of coverage, filled shelf by shelf, that grows downwards.
class LGLGlyphRenderer::LCachedFont : public LGLTexture {
public:
    static constexpr int32_t kWidth = 512;

    explicit LCachedFont(ConstRCPtr<LFont> font);

    const LFont& GetFont() const { return *mFont; }
    const GlyphImage& GetPixels() const { return *mPixels; }

    /// All zero for a character that was not added.
    SCachedGlyph FindGlyph(int32_t character) const { return mGlyphs.Get(character, {}); }

    SCachedGlyph AddGlyph(const SGlyph& glyph);

    /// Brings the texture up to date, unless it is.
    void Upload();

private:
    static constexpr uint32_t kHashBits = 8;

    /// Where the image's top left pixel went; nothing when it cannot fit.
    std::optional<PointI> AddImage(const GlyphImage& image);

    /// Makes room for a cell at `mShelfPosition`.
    bool Reserve(const SizeI& cell);

    ConstRCPtr<LFont> mFont;
    PointI mShelfPosition; ///< The next free place.
    int32_t mShelfHeight = 0;
    RCPtr<GlyphImage> mPixels = MakeRC<GlyphImage>(kWidth, 0);
    bool mIsDirty = false;
    HashedList<SCachedGlyph, int32_t, &SCachedGlyph::GetUniqueID, kHashBits, &GetBits<kHashBits, 0, int32_t>> mGlyphs;
};

} // namespace Orn
