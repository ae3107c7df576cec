#pragma once

#include "ornframework/ControlBase/Skin/SkinPictures.h"
#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/Colorizer.h"
#include "ornframework/Utilities/Graphics/ResizeType.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

class LRenderer;
struct LVisualPartDescriptor;

/// What a part or a look answers for a point that it does not cover.
inline constexpr uint32_t kNoColor = 0x00FFFFFF;

constexpr bool IsTransparent(uint32_t argb) {
    return (argb & 0xFF000000) == 0;
}

/// One drawable piece of a skin: a picture or a flat colour, with a natural size and a rule for filling other sizes.
/// It never changes, so looks share it.
class LVisualPart : public virtual LRefCountedObject {
public:
    /// A bitmap's own size overrides `size`. With a colorizer the part keeps a tinted copy of the bitmap.
    /// Raises a "Domain Error" for a gradient, and for a bitmap with a mask.
    LVisualPart(String name, const RCPtr<LBitmap>& bitmap, ResizeType resizeType, RCPtr<LColorizer> colorizer,
                const SizeI& size, float alphaModifier, const RCPtr<LBitmap>& mask);
    /// A skin's part, drawn from what the skin's pictures gave it, tinted already. It keeps the picture's hold.
    LVisualPart(String name, SkinPicture picture, ResizeType resizeType, RCPtr<LColorizer> colorizer,
                float alphaModifier);
    ~LVisualPart() override;

    /// Null without a bitmap.
    static RCPtr<LVisualPart> Create(const String& name, const RCPtr<LBitmap>& bitmap, ResizeType resizeType,
                                     const RCPtr<LColorizer>& colorizer = nullptr, float alphaModifier = 1,
                                     const RCPtr<LBitmap>& mask = nullptr);

    const String& GetName() const { return mName; }
    /// Null for a flat colour.
    const RCPtr<LBitmap>& GetBitmap() const { return mBitmap; }
    const SizeI& GetSize() const { return mSize; }
    /// The colorizer's colour with the part's alpha modifier applied. Only for a part with a colorizer.
    Color GetFillColor() const;

    /// Fills a box at the renderer's origin; the caller clips. False when there was nothing to see.
    virtual bool Draw(LRenderer& renderer, const SizeF& size) const;

    /// The packed colour of a pixel at the natural size.
    uint32_t GetColorAtPoint(int32_t x, int32_t y) const;

    /// The packed colour at a point of the part as it is drawn at `drawnSize`. Where one drawn pixel stands for
    /// several of the picture, the first that is not transparent decides.
    uint32_t GetColorAtPoint(const PointF& point, const SizeF& drawnSize) const;

    /// Called once, by the descriptor that has just cached this part. That reference counts as internal.
    void SetDescriptor(const RCPtr<LVisualPartDescriptor>& descriptor);

    Result ReleaseInternalReferences() override;

private:
    uint32_t GetStretchedColor(const PointF& point, const SizeF& drawnSize) const;

    String mName;
    RCPtr<LBitmap> mBitmap;
    SizeI mSize;
    ResizeType mResizeType;
    RCPtr<LColorizer> mColorizer;
    float mAlphaModifier;
    RCPtr<LVisualPartDescriptor> mDescriptor;
    RCPtr<LRefCountedObject> mPictureHold;
};

} // namespace Orn
