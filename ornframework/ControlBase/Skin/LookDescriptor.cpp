#include "ornframework/ControlBase/Skin/LookDescriptor.h"

#include <algorithm>

namespace Orn {
namespace {

// A negative limit counts as 0.
int32_t ClampTo(int64_t value, int32_t limit) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::max(limit, 0)));
}

} // namespace

RectI LLookDescriptor::GetClientRect(const SizeI& size) const {
    const AxisDocking horizontal = clientPart ? clientPart->horizontal : AxisDocking();
    const AxisDocking vertical = clientPart ? clientPart->vertical : AxisDocking();
    const int32_t left = ClampTo(horizontal.nearOffset.value_or(0), size.width);
    const int32_t top = ClampTo(vertical.nearOffset.value_or(0), size.height);
    const SizeI room = size - SizeI(left, top);
    return {left, top, ClampTo(int64_t{room.width} + horizontal.farOffset.value_or(0), room.width),
            ClampTo(int64_t{room.height} + vertical.farOffset.value_or(0), room.height)};
}

RectF LLookDescriptor::GetTextRect(const SizeF& size) const {
    if (!textProperties)
        return {};
    return RectF::FromEdges(textProperties->left.At(size.width), textProperties->top.At(size.height),
                            textProperties->right.At(size.width), textProperties->bottom.At(size.height));
}

} // namespace Orn
