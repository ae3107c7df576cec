#pragma once

#include "ornframework/ObjectBase/Flags.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Font.h"
#include "ornframework/Utilities/Graphics/PixelBuffer.h"

namespace Orn {

/// What a processor does with the glyphs of one run.
enum class RunFlag : uint32_t { Layout = 1, CollectBounds = 2, Upload = 4, Draw = 8 };
ORN_DECLARE_FLAGS(RunFlag)
using RunFlags = Flags<RunFlag>;

inline constexpr RunFlags kMeasuringRun = RunFlag::Layout | RunFlag::CollectBounds;
inline constexpr RunFlags kDrawingRun = kMeasuringRun | RunFlag::Upload | RunFlag::Draw;

/// What a font renderer can produce of a glyph.
enum class GlyphPart : uint32_t { Metrics = 1, Box = 2, Image = 4 };
ORN_DECLARE_FLAGS(GlyphPart)
using GlyphParts = Flags<GlyphPart>;

inline constexpr GlyphParts kWholeGlyph = GlyphPart::Metrics | GlyphPart::Box | GlyphPart::Image;

/// In pixels around the pen; y grows downwards.
struct GlyphBox {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    RectI ToRect() const { return RectI::FromEdges(left, top, right, bottom); }
};

struct GlyphMetrics {
    static constexpr int32_t kFractionBits = 6;

    uint32_t glyphIndex = 0; ///< The font's own number for the glyph.
    GlyphBox box;
    PointI advance; ///< In 1/64 pixel.
};

/// Receives the glyphs of a text from a font renderer, one run at a time: `BeginRun`, then `FindGlyph` and
/// `PlaceGlyph` for each glyph, then `EndRun`. UI thread only.
class LGlyphProcessor : public virtual LRefCountedObject {
public:
    /// One byte of coverage a pixel.
    using GlyphImage = LPixelBuffer<unsigned char>;

    struct SGlyph {
        int32_t index = 0;     ///< The position in the text.
        int32_t character = 0; ///< A UTF-16 code unit.
        PointF pen;
        GlyphMetrics metrics;
        RCPtr<GlyphImage> image; ///< Of the box's size.
    };

    /// What a processor remembers of a glyph.
    struct SCachedGlyph {
        int32_t character = 0; ///< 0 stands for no glyph.
        GlyphMetrics metrics;
        bool isInAtlas = false;
        PointT<uint16_t> atlasPosition;

        static int32_t GetUniqueID(const SCachedGlyph& glyph) { return glyph.character; }
    };

    virtual void BeginRun(const ConstRCPtr<LFont>& font, RunFlags flags) = 0;
    virtual void EndRun() = 0;

    /// Fills in what is known of the glyph's character, and answers what the caller must still produce.
    virtual GlyphParts FindGlyph(SGlyph& glyph) = 0;

    /// Takes the glyph of the last `FindGlyph`, completed.
    virtual void PlaceGlyph(const SGlyph& glyph) = 0;

    /// Of the latest run, relative to its first pen position, which they always include.
    virtual RectF GetRunBounds() const = 0;
};

} // namespace Orn
