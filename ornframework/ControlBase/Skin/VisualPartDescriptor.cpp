#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"

namespace Orn {

RCPtr<LVisualPart> LVisualPartDescriptor::GetVisualPart() {
    if (mVisualPart)
        return mVisualPart;

    const RCPtr<LBitmap> maskBitmap = GetImageBitmap(mask);
    const RCPtr<LBitmap> bitmap = GetImageBitmap(image);
    RCPtr<LVisualPart> part = bitmap
                                  ? LVisualPart::Create(name, bitmap, resizeType, colorizer, alphaModifier, maskBitmap)
                                  : CreateColorPart(maskBitmap);
    if (part) {
        mVisualPart = part;
        part->SetDescriptor(RCPtr(this));
    }
    return part;
}

RCPtr<LBitmap> LVisualPartDescriptor::GetImageBitmap(const ImageSource& source) {
    if (source.path.IsEmpty())
        return nullptr;
    const RectI& rect = source.rect;
    return LBitmap::LoadCached(source.path)->CreateSubBitmap(rect.x, rect.y, rect.width, rect.height);
}

RCPtr<LVisualPart> LVisualPartDescriptor::CreateColorPart(const RCPtr<LBitmap>& maskBitmap) const {
    if (!colorizer)
        return nullptr;
    return MakeRC<LVisualPart>(name, nullptr, resizeType, colorizer, size, alphaModifier, maskBitmap);
}

} // namespace Orn
