#include "ornframework/ControlBase/Window/RootWindow.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

/// Where, in the window, the coordinates start in which the control has its position.
PointD GetParentContentOrigin(const LControl& control) {
    const RCPtr<LControl>& parent = control.GetParent();
    if (!parent)
        return {};
    const PointD corner = ToDoublePoint(RoundPointToInt(parent->GetWindowPosition()));
    return corner + parent->GetClientRect().Origin() - parent->GetScrollOffset();
}

/// Draws the control and then, on top, all that floats below it.
void PaintControls(LRenderer& renderer, LControl& control, const LRegion& region, RenderPass pass) {
    ControlList floating;
    {
        const CAutoClip origin(renderer, ClipRequest::Translation(GetParentContentOrigin(control)));
        control.Render(renderer, region, floating, pass);
    }
    std::ranges::stable_sort(floating, {},
                             [](const RCPtr<LControl>& item) { return item->GetLayoutDescriptor()->zOrder; });
    for (const RCPtr<LControl>& item : floating)
        PaintControls(renderer, *item, region, RenderPass::Floating);
}

} // namespace

void LRootWindow::Invalidate(const RectI& rect) {
    const RectI visible = rect.Intersection(GetClientRect());
    if (visible.IsEmpty())
        return;
    {
        const MutexGuard guard(mDirtyLock);
        mDirtyRegion.AddRect(visible);
    }
    if (mServices)
        mServices->InvalidateRect(visible);
}

void LRootWindow::TakeDirtyRegion(LRegion& region) {
    {
        const MutexGuard guard(mDirtyLock);
        region = std::exchange(mDirtyRegion, {});
    }
    if (std::exchange(mWholeWindowDirty, false))
        region = LRegion(GetClientRect());

    // Every look is drawn once for each piece, and overlapping requests leave many slivers.
    region.Normalize();
}

void LRootWindow::Paint(const LRegion& region) {
    const RCPtr<LControl> root = mRootControl;
    EdgeRect bounds;
    if (!root || !region.GetBounds(bounds))
        return;
    if (std::exchange(mRenderer->GetRenderState().fullRedraw, false)) {
        if (mServices)
            mServices->InvalidateAll();
        return;
    }

    const RectD paintRect = root->GetRect().Intersection(ToDoubleRect(bounds.ToRect()));
    const CAutoClip clip(*mRenderer, ClipRequest::ClipRect(ToDoubleRect(GetClientRect()), paintRect));
    PaintControls(*mRenderer, *root, region, RenderPass::Clipped);
}

Result LRootWindow::Redraw() {
    return mServices ? mServices->Redraw() : kFailure;
}

} // namespace Orn
