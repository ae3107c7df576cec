#include "ornframework/ControlBase/Skin/VisualPart.h"

#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSourceFile = R"(ControlBase\VisualPart)";
constexpr std::string_view kGetColorAtPoint = "Orn::LVisualPart::GetColorAtPoint";

/// The whole image that the bitmap shows a part of, in the bitmap's coordinates.
RectD GetImageBounds(const LBitmap& bitmap) {
    const LBitmap& owner = bitmap.GetParent() ? *bitmap.GetParent() : bitmap;
    return {-PointD(bitmap.GetRect().Origin()), SizeD(owner.GetSize())};
}

} // namespace

LVisualPart::LVisualPart(String name, const RCPtr<LBitmap>& bitmap, ResizeType resizeType, RCPtr<LColorizer> colorizer,
                         const SizeI& size, float alphaModifier, const RCPtr<LBitmap>& mask)
    : mName(std::move(name)), mBitmap(bitmap), mSize(bitmap ? bitmap->GetSize() : size), mResizeType(resizeType),
      mColorizer(std::move(colorizer)), mAlphaModifier(alphaModifier) {
    if (mColorizer && (bitmap || mask || mColorizer->IsGradient()))
        mBitmap = LBitmap::ApplyColorizer(mColorizer, mAlphaModifier, mSize, bitmap, mask);
}

LVisualPart::LVisualPart(String name, SkinPicture picture, ResizeType resizeType, RCPtr<LColorizer> colorizer,
                         float alphaModifier)
    : mName(std::move(name)), mBitmap(std::move(picture.bitmap)), mSize(picture.size), mResizeType(resizeType),
      mColorizer(std::move(colorizer)), mAlphaModifier(alphaModifier), mPictureHold(std::move(picture.hold)) {}

LVisualPart::~LVisualPart() = default;

RCPtr<LVisualPart> LVisualPart::Create(const String& name, const RCPtr<LBitmap>& bitmap, ResizeType resizeType,
                                       const RCPtr<LColorizer>& colorizer, float alphaModifier,
                                       const RCPtr<LBitmap>& mask) {
    if (!bitmap)
        return nullptr;
    return MakeRC<LVisualPart>(name, bitmap, resizeType, colorizer, bitmap->GetSize(), alphaModifier, mask);
}

bool LVisualPart::Draw(LRenderer& renderer, const SizeF& size) const {
    const RectI box(RoundSizeToInt(size));
    if (mBitmap) {
        renderer.DrawBitmap(mBitmap, box, mResizeType);
        return true;
    }
    if (!mColorizer)
        Throw<std::runtime_error>({"Orn::LVisualPart::Draw", kSourceFile, 218});

    const Color color = GetFillColor();
    if (!(color.alpha > 0))
        return false;
    const SizeD room = SizeD(box.Size()) - SizeD(mSize);
    const RectI centred({TruncateToInt(room.width / 2), TruncateToInt(room.height / 2)}, mSize);
    renderer.FillRect(mResizeType == ResizeType::Center ? centred : box, color, BlendMode::Blend);
    return true;
}

uint32_t LVisualPart::GetColorAtPoint(int32_t x, int32_t y) const {
    if (!RectI(mSize).Contains(PointI(x, y)))
        return kNoColor;
    if (mBitmap)
        return mBitmap->GetPixel(x, y).ToARGB();
    // A gradient never gets here: the constructor has made a bitmap of it.
    if (!mColorizer)
        Throw<std::runtime_error>({kGetColorAtPoint, kSourceFile, 91});
    return GetFillColor().ToARGB();
}

uint32_t LVisualPart::GetColorAtPoint(const PointF& point, const SizeF& drawnSize) const {
    const SizeF drawn(ClampFloatCoordinate(drawnSize.width), ClampFloatCoordinate(drawnSize.height));
    const SizeF natural(mSize);
    const auto colorNear = [this](const PointF& at) { return GetColorAtPoint(RoundToInt(at.x), RoundToInt(at.y)); };
    if (IsNearlyEqual(drawn.width, natural.width) && IsNearlyEqual(drawn.height, natural.height))
        return colorNear(point);
    if (!RectF(drawn).Contains(point) || mSize.IsEmpty())
        return kNoColor;

    switch (mResizeType) {
    case ResizeType::Stretch:
        return GetStretchedColor(point, drawn);
    case ResizeType::Tile:
        return GetColorAtPoint(RoundToInt(point.x) % mSize.width, RoundToInt(point.y) % mSize.height);
    case ResizeType::Center:
        return colorNear(point - PointF(drawn.width - natural.width, drawn.height - natural.height) / 2);
    }
    Throw<std::runtime_error>({kGetColorAtPoint, kSourceFile, 165});
}

uint32_t LVisualPart::GetStretchedColor(const PointF& point, const SizeF& drawnSize) const {
    if (!mBitmap)
        return GetColorAtPoint(0, 0);

    const PointD scale(mSize.width / double{drawnSize.width}, mSize.height / double{drawnSize.height});
    const RectD block(Truncate(scale.x * point.x), Truncate(scale.y * point.y), std::max(Truncate(scale.x), 1.0),
                      std::max(Truncate(scale.y), 1.0));

    // A skin may cut a piece of any size from a small picture. The pixels beyond the image read as transparent black,
    // so only those on the image are searched, and the last of the block answers when none of them is opaque.
    const RectI inPart = RoundToIntRect(block.Intersection(RectD(SizeD(mSize))));
    const RectI onImage = RoundToIntRect(RectD(inPart).Intersection(GetImageBounds(*mBitmap)));
    for (int32_t x = onImage.x; x < onImage.Right(); ++x) {
        for (int32_t y = onImage.y; y < onImage.Bottom(); ++y) {
            if (const uint32_t color = GetColorAtPoint(x, y); !IsTransparent(color))
                return color;
        }
    }
    return GetColorAtPoint(inPart.Right() - 1, inPart.Bottom() - 1);
}

Color LVisualPart::GetFillColor() const {
    return mColorizer->GetColor().WithAlphaScaledBy(mAlphaModifier);
}

void LVisualPart::SetDescriptor(const RCPtr<LVisualPartDescriptor>& descriptor) {
    mDescriptor = descriptor;
    AdjustInternalReferences(1);
}

Result LVisualPart::ReleaseInternalReferences() {
    if (const RCPtr<LVisualPartDescriptor> descriptor = std::exchange(mDescriptor, nullptr)) {
        AdjustInternalReferences(-1);
        descriptor->mVisualPart = nullptr;
    }
    return LRefCountedObject::ReleaseInternalReferences();
}

} // namespace Orn
