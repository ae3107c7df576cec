#include "ornframework/ControlBase/Skin/VisualPartDescriptor.h"

namespace Orn {

RCPtr<LVisualPart> LVisualPartDescriptor::GetVisualPart() {
    if (mVisualPart)
        return mVisualPart;
    if (image.path.IsEmpty() && !colorizer)
        return nullptr;

    auto part = MakeRC<LVisualPart>(name, pictures->Get(image, mask, colorizer, alphaModifier, size), resizeType,
                                    colorizer, alphaModifier);
    mVisualPart = part;
    part->SetDescriptor(RCPtr(this));
    return part;
}

} // namespace Orn
