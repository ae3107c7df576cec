#include "ornframework/Renderer/OpenGL/GLGlyphRenderer.h"

#include "ornframework/Renderer/OpenGL/OpenGL.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <bit>

namespace Orn {
namespace {

/// Empty pixels on every side of a glyph, which keep its neighbours out of its quad.
constexpr int32_t kGlyphBorder = 1;

/// As far as a cached glyph's position can count.
constexpr int32_t kMaxAtlasHeight = UINT16_MAX + 1;

} // namespace

LGLGlyphRenderer::LGLGlyphRenderer() = default;
LGLGlyphRenderer::~LGLGlyphRenderer() = default;

void LGLGlyphRenderer::BeginRun(const ConstRCPtr<LFont>& font, RunFlags flags) {
    mRunFlags = flags;
    mRunBounds = {};

    RCPtr<LCachedFont>& atlas = mFonts.GetCachedObject(font);
    if (!atlas)
        atlas = MakeRC<LCachedFont>(font);
    mCurrentFont = atlas;

    if (flags.Has(RunFlag::Upload)) {
        HoldUploadedFont();
        mCurrentFont->Upload();
    }
}

void LGLGlyphRenderer::HoldUploadedFont() {
    std::erase_if(mUploadedFonts, [](const RCPtr<LCachedFont>& atlas) { return atlas->GetRefCount() == 1; });
    if (std::ranges::count(mUploadedFonts, mCurrentFont) == 0)
        mUploadedFonts.push_back(mCurrentFont);
}

void LGLGlyphRenderer::EndRun() {
    mCurrentFont = nullptr;
}

GlyphParts LGLGlyphRenderer::FindGlyph(SGlyph& glyph) {
    if (!mCurrentFont)
        return {};
    mCurrentGlyph = mCurrentFont->FindGlyph(glyph.character);
    if (mCurrentGlyph.character == 0)
        return kWholeGlyph;
    glyph.metrics = mCurrentGlyph.metrics;
    return {};
}

void LGLGlyphRenderer::PlaceGlyph(const SGlyph& glyph) {
    if (!mCurrentFont)
        return;
    if (mCurrentGlyph.character == 0) {
        mCurrentGlyph = mCurrentFont->AddGlyph(glyph);
        if (mRunFlags.Has(RunFlag::Upload))
            mCurrentFont->Upload();
    }
    if (mRunFlags.Has(RunFlag::Draw) && mCurrentGlyph.isInAtlas)
        DrawCurrentGlyph(glyph.pen);
    if (mRunFlags.Has(RunFlag::CollectBounds))
        AddToRunBounds(glyph);
}

void LGLGlyphRenderer::DrawCurrentGlyph(const PointF& pen) const {
    const RectF box(mCurrentGlyph.metrics.box.ToRect());
    const float baseline = -(static_cast<float>(mCurrentFont->GetFont().GetAscent()) + pen.y);
    mCurrentFont->DrawQuad(box.MovedTo(PointF(mCurrentGlyph.atlasPosition)), box.MovedBy({pen.x, baseline}));
}

void LGLGlyphRenderer::AddToRunBounds(const SGlyph& glyph) {
    const GlyphBox& box = glyph.metrics.box;
    const int32_t advance = glyph.metrics.advance.x >> GlyphMetrics::kFractionBits;
    const RectF cell = RectF(RectI::FromEdges(0, box.top, advance, box.bottom)).MovedBy(glyph.pen);

    // Not `Union`, which would leave out a blank for having no height.
    mRunBounds =
        RectF::FromEdges(std::min(mRunBounds.Left(), cell.Left()), std::min(mRunBounds.Top(), cell.Top()),
                         std::max(mRunBounds.Right(), cell.Right()), std::max(mRunBounds.Bottom(), cell.Bottom()));
}

LGLGlyphRenderer::LCachedFont::LCachedFont(ConstRCPtr<LFont> font) : mFont(std::move(font)) {
    Reserve({0, std::clamp(TruncateToInt(mFont->GetSize()), 0, kMaxAtlasHeight)});
}

LGlyphProcessor::SCachedGlyph LGLGlyphRenderer::LCachedFont::AddGlyph(const SGlyph& glyph) {
    const std::optional<PointI> position = glyph.image ? AddImage(*glyph.image) : std::nullopt;
    const SCachedGlyph cached{glyph.character, glyph.metrics, position.has_value(),
                              PointT<uint16_t>(position.value_or(PointI()))};
    mGlyphs.Add(cached);
    return cached;
}

std::optional<PointI> LGLGlyphRenderer::LCachedFont::AddImage(const GlyphImage& image) {
    const SizeI cell(image.GetWidth() + 2 * kGlyphBorder, image.GetHeight() + 2 * kGlyphBorder);
    if (!Reserve(cell))
        return std::nullopt;

    const PointI position = mShelfPosition + PointI(kGlyphBorder, kGlyphBorder);
    for (int32_t y = 0; y < image.GetHeight(); ++y)
        std::copy_n(image.GetPixels(0, y), image.GetWidth(), mPixels->GetPixelAddress(position.x, position.y + y));
    mShelfPosition.x += cell.width;
    mIsDirty = true;
    return position;
}

bool LGLGlyphRenderer::LCachedFont::Reserve(const SizeI& cell) {
    const int32_t shelfHeight = std::max(mShelfHeight, cell.height);
    const bool isShelfFull = mShelfPosition.x + cell.width >= kWidth;
    const PointI position = isShelfFull ? PointI(0, mShelfPosition.y + shelfHeight) : mShelfPosition;
    const int32_t bottom = position.y + cell.height;
    if (cell.width > kWidth || bottom > kMaxAtlasHeight)
        return false;

    if (bottom >= mPixels->GetHeight()) {
        if (Failed(mPixels->SetHeight(static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(bottom))))))
            return false;
        mIsDirty = true;
    }
    mShelfPosition = position;
    mShelfHeight = isShelfFull ? cell.height : shelfHeight;
    return true;
}

void LGLGlyphRenderer::LCachedFont::Upload() {
    if (!mIsDirty)
        return;
    GLPixelData data;
    data.SetExternal(mPixels->GetPixels(0, 0),
                     {{kWidth, mPixels->GetHeight()}, mPixels->GetStride(), 1, GL_ALPHA, GL_UNSIGNED_BYTE});
    LoadPixels(std::move(data), GL_ALPHA, TextureFlag::Nearest, 1);
    mIsDirty = false;
}

} // namespace Orn
