// How a change travels up the tree into the window's dirty region, and into the retained surfaces on the way.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/LayoutEngine.h"
#include "ornframework/ControlBase/Control/RetainedSurface.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {

// ---- Dirty rectangles ----

void LControl::Invalidate() {
    InvalidateLocalRect(GetBounds(), ClipsToParent());
}

void LControl::InvalidateWithFloating() {
    Invalidate();
    if (mUnclippedDescendants > 0)
        InvalidateUnclipped();
}

void LControl::InvalidateUnclipped() {
    if (mUnclippedDescendants > 0) {
        ControlList floating;
        CollectFloatingControls(floating, /*onlyShowing=*/true, /*includeSelf=*/false);
        for (const RCPtr<LControl>& control : floating)
            control->Invalidate();
    } else if (!ClipsToParent()) {
        Invalidate();
    }
}

Result LControl::InvalidateLocalRect(const RectD& rect, bool clip) {
    return InvalidateRect(rect.MovedBy(GetWindowPosition()), clip, rect);
}

Result LControl::InvalidateRect(const RectD& rect, bool clip, const RectD& clipRect) {
    // Scrolling and resizing repaint the whole control, but keep the surface's books themselves.
    if (!mScrolling && !mClientChangePending)
        RecordWindowRectInSurface(rect);
    if (!IsShowing(Ancestors::Ignored))
        return kNothingToDo;

    // Before clipping: the parent's surface may hold more than the parent shows.
    if (mParent && mParent->IsDrawnInSurface(*this))
        mParent->RecordWindowRectInSurface(rect);

    const bool stillClipped = clip && ClipsToParent();
    const RectD cut = stillClipped ? clipRect.Intersection(GetParentRectInOwnCoordinates()) : clipRect;
    if (stillClipped && !cut.HasArea())
        return kNothingToDo;

    const RectD cutInParent = cut.MovedBy(GetPositionInParent());
    if (mParent)
        return mParent->InvalidateRect(rect, stillClipped, cutInParent);
    if (mRootWindow)
        mRootWindow->Invalidate(RoundToIntRect(stillClipped ? rect.Intersection(cutInParent) : rect));
    return kOk;
}

RectD LControl::GetParentRectInOwnCoordinates() const {
    if (mParent)
        return {-GetPositionInParent(), mParent->GetSize()};
    return mRootWindow ? RectD(-GetPosition(), ToDoubleSize(mRootWindow->GetScreenRect().Size())) : GetBounds();
}

void LControl::InvalidateOwnRect(const RectD& rect, bool propagate) {
    if (mRetainedSurface)
        mRetainedSurface->MarkDirty(rect);
    if (propagate)
        InvalidateLocalRect(rect.MovedBy(GetContentOrigin()).Intersection(GetClientRect()), /*clip=*/true);
}

void LControl::InvalidateChild(const RCPtr<LControl>& child) {
    // While the content moves or the client area changes, the surface keeps pace with what scrolls with the content;
    // only a docked child stands still in the window, and so moves within the surface.
    const bool onlyDocked = mScrolling || mClientChangePending;
    if (child && IsDrawnInSurface(*child) && (!onlyDocked || child->IsDocked()))
        mRetainedSurface->MarkDirty(child->mRect);
}

// ---- The retained surface ----

Result LControl::CreateRetainedSurface(SizeI maximumSize, DockedChildren docked) {
    const RCPtr<LRootWindow>& window = GetRootWindowPtr();
    if (!window || !window->GetRenderer())
        return kFailure;

    const RCPtr<LRenderer>& renderer = window->GetRenderer();
    const WindowHandle handle = window->GetOSServices() ? window->GetOSServices()->GetHandle() : nullptr;
    RCPtr<LRenderContextInfo> context;
    if (Failed(renderer->InitRenderContextInfo(RectI(maximumSize), handle, RenderTarget::Offscreen, context)))
        return kFailure;

    mRetainedSurface = std::make_unique<RetainedSurface>(renderer, context, docked == DockedChildren::InSurface);
    ResizeRetainedSurface();
    return kOk;
}

bool LControl::IsDrawnInSurface(const LControl& child) const {
    return mRetainedSurface && child.ClipsToParent() && (!child.IsDocked() || mRetainedSurface->HoldsDockedChildren());
}

void LControl::RecordWindowRectInSurface(const RectD& rect) {
    if (mRetainedSurface)
        mRetainedSurface->MarkDirty(rect.MovedBy(-(GetWindowPosition() + GetContentOrigin())));
}

void LControl::BeginClientAreaChange() {
    mSavedClientRect = GetClientRect();
    mClientChangePending = true;
}

void LControl::EndClientAreaChange() {
    mClientChangePending = false;
    if (mRetainedSurface && !IsSameSize(GetClientRect().Size(), mSavedClientRect.Size()))
        ResizeRetainedSurface();
}

void LControl::FollowClientSize() {
    if (mRetainedSurface && mRetainedSurface->GetArea() != RoundToIntRect(GetVisibleContentRect()))
        ResizeRetainedSurface();
}

void LControl::ResizeRetainedSurface() {
    if (!mRetainedSurface)
        return;
    const RectD visible = GetVisibleContentRect();
    if (mRetainedSurface->CanCover(RoundToIntRect(visible))) {
        mRetainedSurface->Cover(RoundToIntRect(visible));
        InvalidateOwnRect(visible, /*propagate=*/true);
    } else {
        mRetainedSurface.reset();
        Invalidate();
    }
}

void LControl::ScrollRetainedSurface(PointD, PointD) {
    if (!mRetainedSurface)
        return;
    const RectI visible = RoundToIntRect(GetVisibleContentRect());
    if (mRetainedSurface->CanCover(visible))
        mRetainedSurface->ScrollTo(visible);
    else
        ResizeRetainedSurface();
}

} // namespace Orn
