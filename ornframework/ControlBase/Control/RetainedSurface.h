#pragma once

#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Region.h"

namespace Orn {

/// The offscreen picture of a control's children, and the record of what is stale in it.
/// Rectangles are in the control's content coordinates.
class RetainedSurface {
public:
    RetainedSurface(RCPtr<LRenderer> renderer, RCPtr<LRenderContextInfo> context, bool holdsDockedChildren);

    bool BelongsTo(const LRenderer& renderer) const { return mRenderer == &renderer; }
    const RCPtr<LRenderContextInfo>& GetContext() const { return mContext; }
    bool HoldsDockedChildren() const { return mHoldsDockedChildren; }

    /// The part of the content that the picture shows, from its top-left corner on.
    const RectI& GetArea() const { return mArea; }
    bool CanCover(const RectI& area) const;

    /// All of the new area is stale.
    void Cover(const RectI& area);

    /// Keeps the pixels that the old and the new area have in common.
    void ScrollTo(const RectI& area);

    void MarkDirty(const RectD& rect);

    /// What is stale within `rect`, in the picture's own coordinates. The caller is to draw it.
    LRegion TakeDirty(const RectI& rect);

private:
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mContext;
    bool mHoldsDockedChildren;
    RectI mArea;
    LRegion mDirty;
};

} // namespace Orn
