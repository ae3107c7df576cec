#include "ornframework/Renderer/Renderer.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Utilities/Geometry/ColorRectList.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <utility>

namespace Orn {
namespace {

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSourceFile = R"(Renderer\Renderer)";

PointD RoundToWholePixels(const PointD& point) {
    return {RoundToNearest(point.x), RoundToNearest(point.y)};
}

} // namespace

Result LRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context) {
    if (!context)
        Throw<std::runtime_error>({"Orn::LRenderer::RenderStart", kSourceFile, 231}, "Render context is NULL");
    if (std::ranges::count(mContexts, context) > 0)
        Throw<std::runtime_error>({"Orn::LRenderer::RenderStart", kSourceFile, 237}, "Render context reentered.");
    mContexts.push_back(context);
    return kOk;
}

Result LRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context) {
    if (mContexts.empty() || mContexts.back() != context) {
        Throw<std::runtime_error>({"Orn::LRenderer::RenderFinish", kSourceFile, 250},
                                  "RenderFinish context does not match RenderStart context");
    }
    mContexts.pop_back();
    return kOk;
}

Result LRenderer::SetViewport(const RectI& bounds) {
    if (LRenderContextInfo* const context = GetCurrentContext())
        context->SetBounds(bounds);
    return kOk;
}

void LRenderer::DrawFilledRect(const RectI& rect, const Color& fill, const Color& outline, float lineWidth) {
    if (fill.alpha > 0)
        FillRect(rect, fill, BlendMode::Blend);
    if (outline.alpha > 0)
        DrawRect(rect, outline, lineWidth);
}

void LRenderer::FillScaledRects(const ColorRectListT<float>& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        const RectI rect = RoundToIntRect(list.GetRects()[i].Scaled(list.GetScale()));
        FillRect(rect, Color::FromARGB(list.GetColors()[i]), BlendMode::Blend);
    }
}

RenderState& LRenderer::GetRenderState() {
    if (LRenderContextInfo* const context = GetCurrentContext())
        return context->GetRenderState();
    return mIdleState = {};
}

void LRenderer::PushState() {
    if (LRenderContextInfo* const context = GetCurrentContext())
        context->GetSavedStates().push_back(context->GetRenderState());
}

void LRenderer::PushTranslation(const PointD& offset) {
    LRenderContextInfo* const context = GetCurrentContext();
    if (!context || context->GetSavedStates().empty())
        return;

    const PointD translation = RoundToWholePixels(offset);
    PushState();
    Translate(translation);
    RenderState& state = context->GetRenderState();
    state.clipRect = state.clipRect.MovedBy(-translation);
}

void LRenderer::PushClipRect(const RectD& area, const RectD& clip, const ConstRCPtr<LStencil>& stencil, ClipMode mode) {
    if (!GetCurrentContext())
        return;

    RenderState& state = GetRenderState();
    const bool relative = mode == ClipMode::Relative;
    const PointD translation = RoundToWholePixels(relative ? area.Origin() : area.Origin() - state.origin);
    RectD newClip = relative ? clip.Intersection(area).Intersection(state.clipRect) : clip;
    SnapRectToIntegers(newClip);

    PushState();
    SetClipRect(newClip);
    Translate(translation);
    if (relative)
        state.clipRect = state.clipRect.MovedBy(-translation);
    if (stencil)
        ApplyPushedStencil(stencil);
}

void LRenderer::ApplyPushedStencil(const ConstRCPtr<LStencil>& stencil) {
    if (std::exchange(GetRenderState().stencilSet, true))
        SetStencil(MakeRC<LStencil>(stencil->GetSize()));
    else
        SetStencil(stencil);
}

void LRenderer::PopState() {
    LRenderContextInfo* const context = GetCurrentContext();
    if (!context || context->GetSavedStates().empty())
        return;

    const RenderState saved = std::move(context->GetSavedStates().back());
    context->GetSavedStates().pop_back();

    // Through the virtual operations, so that the back end follows.
    RenderState& state = context->GetRenderState();
    Translate(saved.origin - state.origin);
    state.opacity = saved.opacity;
    SetClipRect(saved.clipRect);
    SetStencil(saved.stencil);
    state.stencilSet = saved.stencilSet;
}

Result LRenderer::SetStencil(const ConstRCPtr<LStencil>& stencil) {
    GetRenderState().stencil = stencil;
    return kOk;
}

int LRenderer::SetClipRect(const RectD& clip) {
    GetRenderState().clipRect = clip;
    return 0;
}

int LRenderer::Translate(const PointD& delta) {
    GetRenderState().origin += delta;
    return 0;
}

CAutoClip::CAutoClip(LRenderer& renderer, const ClipRequest& request) : mRenderer(&renderer) {
    switch (request.flavor) {
    case ClipRequest::Flavor::State:
        renderer.PushState();
        break;
    case ClipRequest::Flavor::ClipRect:
        renderer.PushClipRect(request.area, request.clip, request.stencil, request.mode);
        break;
    case ClipRequest::Flavor::Translation:
        renderer.PushTranslation(request.offset);
        break;
    default:
        Throw<std::runtime_error>({"Orn::CAutoClip::CAutoClip", kSourceFile, 404}, "Unknown PushClip flavor");
    }
}

CAutoRenderPass::CAutoRenderPass(LRenderer& renderer, RCPtr<LRenderContextInfo> context)
    : mRenderer(&renderer), mContext(std::move(context)) {
    ThrowIfFailed(renderer.RenderStart(mContext), {"Orn::CAutoRenderPass::CAutoRenderPass", kSourceFile, 157});
}

} // namespace Orn
