#include "ornframework/ControlBase/Control/RetainedSurface.h"

#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {

RetainedSurface::RetainedSurface(RCPtr<LRenderer> renderer, RCPtr<LRenderContextInfo> context, bool holdsDockedChildren)
    : mRenderer(std::move(renderer)), mContext(std::move(context)), mHoldsDockedChildren(holdsDockedChildren) {}

bool RetainedSurface::CanCover(const RectI& area) const {
    return area.width <= mContext->GetBounds().width && area.height <= mContext->GetBounds().height;
}

void RetainedSurface::Cover(const RectI& area) {
    mArea = area;
    mDirty = LRegion(area);
}

void RetainedSurface::ScrollTo(const RectI& area) {
    const RectI kept = area.Intersection(mArea);
    if (kept.IsEmpty() || Failed(mRenderer->DrawContext(mContext, mArea.Origin() - area.Origin()))) {
        Cover(area);
        return;
    }

    LRegion uncovered(area);
    uncovered.Subtract(kept);
    mDirty.Intersect(LRegion(kept));
    mDirty.AddRegion(uncovered);
    mArea = area;
}

void RetainedSurface::MarkDirty(const RectD& rect) {
    mDirty.AddRect(RoundToIntRect(rect.Intersection(ToDoubleRect(mArea))));
}

LRegion RetainedSurface::TakeDirty(const RectI& rect) {
    LRegion taken;
    mDirty.Subtract(rect, &taken);
    mDirty.Normalize();
    taken.Normalize();
    taken.Offset(-mArea.x, -mArea.y);
    return taken;
}

} // namespace Orn
