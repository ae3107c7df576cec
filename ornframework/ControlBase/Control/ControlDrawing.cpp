// The drawing pass.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/RetainedSurface.h"
#include "ornframework/ControlBase/Skin/Look.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn {
namespace {

/// Appends the outermost floating controls that show below `control`, each at most once.
void AppendFloating(const LControl& control, ControlList& floating) {
    if (control.GetUnclippedDescendantCount() <= 0)
        return;
    const ChildControlList& children = control.GetChildren();
    for (int index = 0; index < children.GetCount(); ++index) {
        const RCPtr<LControl>& child = children.GetAt(index, ChildOrder::Paint);
        if (!child->IsShowing(Ancestors::Ignored))
            continue;
        if (child->ClipsToParent())
            AppendFloating(*child, floating);
        else if (std::ranges::find(floating, child) == floating.end())
            floating.push_back(child);
    }
}

} // namespace

/// Draws one control, with the renderer's origin at that control's corner.
class LControl::Painter {
public:
    Painter(LControl& control, LRenderer& renderer, const LRegion& dirty, ControlList& floating)
        : mControl(control), mRenderer(renderer), mDirty(dirty), mFloating(floating) {}

    void Paint() {
        ForEachShownLook([this](int index) {
            if (const LLook* const look = mControl.FindLook(index))
                look->DrawClient(mRenderer, mDirty);
        });
        ForEachShownLook([this](int index) {
            if (const LLook* const look = mControl.FindLook(index))
                look->DrawParts(mRenderer, mDirty);
        });
        CallHook(&LControl::DrawContent);
        ForEachShownLook([this](int index) {
            if (const LLook* const look = mControl.FindLook(index))
                look->DrawLabelText(mRenderer, mDirty, mControl.mTextScrolls ? mControl.mScrollOffset : PointD());
            if (!mControl.mChildren.IsEmpty())
                DrawChildrenIn(mControl.GetClientRect(index));
        });
        CallHook(&LControl::DrawOverlay);
    }

private:
    template <class Draw> void ForEachShownLook(Draw draw) {
        for (const auto& [index, weight] : mControl.mLooks.GetWeights()) {
            const CAutoClip state(mRenderer, ClipRequest::State());
            mRenderer.GetRenderState().opacity *= weight;
            draw(index);
        }
    }

    /// With each piece of the dirty region that lies inside `area` and the clip, in the control's coordinates.
    template <class Draw> void ForEachDirtyPiece(const RectD& area, Draw draw) {
        const PointD origin = mRenderer.GetRenderState().origin;
        const RectD visible = area.Intersection(mRenderer.GetRenderState().clipRect);
        for (const EdgeRect& rect : mDirty) {
            const RectD piece = ToDoubleRect(rect.ToRect()).MovedBy(-origin).Intersection(visible);
            if (piece.HasArea())
                draw(piece);
        }
    }

    void CallHook(Result (LControl::*hook)(LRenderer&)) {
        const RectD bounds = mControl.GetBounds();
        ForEachDirtyPiece(bounds, [&](const RectD& piece) {
            const CAutoClip clip(mRenderer, ClipRequest::ClipRect(bounds, piece));
            (mControl.*hook)(mRenderer);
        });
    }

    void DrawChildrenIn(const RectD& client) {
        PaintGroup next = PaintGroup::Undocked;
        RetainedSurface* const surface = mControl.mRetainedSurface.get();
        if (surface && surface->BelongsTo(mRenderer)) {
            next = surface->HoldsDockedChildren() ? PaintGroup::Floating : PaintGroup::DockedOnOneAxis;
            RefreshSurface(*surface, client, next);
            CopySurface(*surface, client);
        }

        // The content may reach far beyond the client area, so it is the area that shows it that must be in view.
        const PointD scroll = mControl.mScrollOffset;
        if (client.Intersects(mRenderer.GetRenderState().clipRect)) {
            const CAutoClip clip(mRenderer, ClipRequest::ClipRect(client, client));
            DrawGroups(next, PaintGroup::DockedOnBothAxes, -scroll, mDirty);
        }
        // Those docked on both axes, such as scroll bars, may lie on the frame around the client area.
        DrawGroups(std::max(next, PaintGroup::DockedOnBothAxes), PaintGroup::Floating, client.Origin() - scroll,
                   mDirty);
    }

    /// From the group `first` up to, but without, the group `end`.
    void DrawGroups(PaintGroup first, PaintGroup end, PointD contentOrigin, const LRegion& dirty) {
        const ChildControlList& children = mControl.mChildren;
        const int begin = children.GetStartOf(first);
        const int stop = children.GetStartOf(end);
        if (begin >= stop)
            return;

        const CAutoClip translation(mRenderer, ClipRequest::Translation(contentOrigin));
        for (int index = begin; index < std::min(stop, children.GetCount()); ++index)
            children.GetAt(index, ChildOrder::Paint)->Render(mRenderer, dirty, mFloating, RenderPass::Clipped);
    }

    void RefreshSurface(RetainedSurface& surface, const RectD& client, PaintGroup end) {
        const LRegion stale = surface.TakeDirty(RoundToIntRect(client.MovedTo(mControl.mScrollOffset)));
        if (stale.IsEmpty())
            return;

        const RectD area = ToDoubleRect(surface.GetArea());
        const RectD whole(area.Size());
        const CAutoRenderPass pass(mRenderer, surface.GetContext());
        const CAutoClip clip(mRenderer, ClipRequest::ClipRect(whole, whole, nullptr, ClipMode::Absolute));
        for (const EdgeRect& rect : stale)
            mRenderer.FillRect(rect.ToRect(), Color::FromARGB(0), BlendMode::Replace);
        DrawGroups(PaintGroup::Undocked, end, -area.Origin(), stale);
    }

    void CopySurface(const RetainedSurface& surface, const RectD& client) {
        const PointD surfaceOrigin =
            client.Origin() - mControl.mScrollOffset + ToDoublePoint(surface.GetArea().Origin());
        ForEachDirtyPiece(client, [&](const RectD& piece) {
            mRenderer.DrawContextRect(surface.GetContext(), RoundPointToInt(piece.Origin()),
                                      RoundToIntRect(piece.MovedBy(-surfaceOrigin)));
        });
    }

    LControl& mControl;
    LRenderer& mRenderer;
    const LRegion& mDirty;
    ControlList& mFloating;
};

Result LControl::Render(LRenderer& renderer, const LRegion& dirty, ControlList& floating, RenderPass pass) {
    if (ClipsToParent() != (pass == RenderPass::Clipped))
        return kInvalidArgument;
    if (!IsShowing(Ancestors::Ignored))
        return kOk;

    // First and regardless of what is dirty, so that every repaint stacks the floating controls alike.
    AppendFloating(*this, floating);

    const RenderState& state = renderer.GetRenderState();
    const RectD visible = pass == RenderPass::Clipped ? mRect.Intersection(state.clipRect) : mRect;
    if (!visible.HasArea() || !dirty.IntersectsRect(visible, state.origin))
        return kOk;

    const RCPtr<LControl> keepAlive(this);
    const CAutoClip frame(renderer, ClipRequest::ClipRect(ToDoubleRect(RoundToIntRect(mRect)), visible));
    renderer.GetRenderState().opacity *= mOpacity;
    Painter(*this, renderer, dirty, floating).Paint();
    return kOk;
}

int LControl::CollectFloatingControls(ControlList& floating, bool onlyShowing, bool includeSelf) {
    if (onlyShowing && !IsShowing(Ancestors::Ignored))
        return 0;

    const size_t before = floating.size();
    if (includeSelf && !ClipsToParent())
        floating.emplace_back(this);
    if (mUnclippedDescendants > 0) {
        for (int index = 0; index < mChildren.GetCount(); ++index)
            mChildren.GetAt(index, ChildOrder::Paint)
                ->CollectFloatingControls(floating, onlyShowing, /*includeSelf=*/true);
    }
    return static_cast<int>(floating.size() - before);
}

} // namespace Orn
