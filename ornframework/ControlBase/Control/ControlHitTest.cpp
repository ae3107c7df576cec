// Finding the control at a point.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr uint32_t kTransparentWhite = 0x00FFFFFF;

} // namespace

ControlHit LControl::FindControlAt(PointI point, bool clipped, int32_t zToBeat) {
    mKeptChildHit = {};
    if (mHitTestExcluded || !IsShowing(Ancestors::Ignored) || (mUnclippedDescendants <= 0 && !ContainsPoint(point)))
        return {};

    if (ControlHit hit = FindChildAt(point, clipped, zToBeat); hit.control) {
        if (!mKeepsChildHits)
            return hit;
        mKeptChildHit = std::move(hit);
    }

    const int32_t zOrder = GetEffectiveZOrder();
    const bool onTop = zOrder > zToBeat || (zOrder == kNoZOrder && clipped);
    return onTop && IsHitAt(point) ? ControlHit{RCPtr(this), point, zOrder} : ControlHit();
}

ControlHit LControl::FindChildAt(PointI point, bool clipped, int32_t zToBeat) {
    const bool inside = ContainsPoint(point);
    const bool floats = GetEffectiveZOrder() > kNoZOrder;
    ControlHit best;
    for (const auto& [look, weight] : mLooks.GetWeights()) {
        const bool inClient = GetClientRect(look).Contains(ToDoublePoint(point));
        const PointI contentPoint = AddRoundedOffset(point, -GetContentOrigin(look));

        for (int index = mChildren.GetCount() - 1; index >= 0; --index) {
            LControl& child = *mChildren.GetAt(index, ChildOrder::Paint);
            const PaintGroup group = GetPaintGroup(child);
            // What the client area cuts off is not drawn, so it cannot be hit either, nor can anything inside it.
            const bool reached = clipped && inside && (inClient || group == PaintGroup::DockedOnBothAxes);
            const bool mayFloatOnTop = group == PaintGroup::Floating || child.mUnclippedDescendants > 0;
            if (!mayFloatOnTop && (best.control || !(floats || reached)))
                continue;

            ControlHit hit =
                child.FindControlAt(AddRoundedOffset(contentPoint, -child.GetPosition()), reached, zToBeat);
            if (hit.control && (!best.control || hit.zOrder > best.zOrder))
                best = std::move(hit);
        }
    }
    return best;
}

bool LControl::IsHitAt(PointI point) const {
    const bool cutToParentClient = mParent && GetPaintGroup(*this) < PaintGroup::DockedOnBothAxes;
    if (cutToParentClient && !mParent->GetClientRect().Contains(ToDoublePoint(point) + GetPositionInParent()))
        return false;
    return ContainsPoint(point) && !IsTransparentAt(point);
}

bool LControl::ContainsPoint(PointI point) const {
    return mRect.Contains(ToDoublePoint(AddRoundedOffset(point, GetPosition())));
}

bool LControl::IsTransparentAt(PointI point) const {
    for (const auto& [index, weight] : mLooks.GetWeights()) {
        if (index < GetLookCount() && (GetLookColorAt(point, index) & kAlphaMask) != 0)
            return false;
    }
    return true;
}

uint32_t LControl::GetLookColorAt(PointI point, int lookIndex) const {
    const LLook* const look = FindLook(lookIndex == kActiveLook ? GetActiveLookIndex() : lookIndex);
    return look ? look->GetColorAtPoint(point.x, point.y) : kTransparentWhite;
}

int32_t LControl::GetEffectiveZOrder() const {
    const int32_t own = ClipsToParent() ? kNoZOrder : mLayoutDescriptor->zOrder;
    return mParent ? std::max(own, mParent->GetEffectiveZOrder()) : own;
}

} // namespace Orn
