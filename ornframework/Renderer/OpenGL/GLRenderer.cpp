#include "ornframework/Renderer/OpenGL/GLRenderer.h"

#include "ornframework/Renderer/OpenGL/OpenGL.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

/// Beyond every surface, yet far from where a driver's sums would overflow.
constexpr double kMaxScissorExtent = 1 << 20;

/// GL may have cut the viewport to the largest one that it supports.
SizeI GetViewportSize() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[2], viewport[3]};
}

/// Shows a frame and keeps it in the back buffer, for the next one to draw over. Loses the projection.
void CopyBackBufferToFront() {
    const SizeI size = GetViewportSize();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    for (const GLenum feature : {GL_BLEND, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_TEXTURE_2D})
        glDisable(feature);
    glReadBuffer(GL_BACK);
    glDrawBuffer(GL_FRONT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, size.width, 0, size.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2i(0, 0);
    glCopyPixels(0, 0, size.width, size.height, GL_COLOR);
    glFlush();
    glPopAttrib();
}

} // namespace

LGLRenderer::LGLRenderer(RCPtr<LFontRenderer> fontRenderer, WindowHandle window)
    : mFontRenderer(std::move(fontRenderer)), mWindow(window) {
    if (window)
        CreateGLContext();
}

template <class Action> void LGLRenderer::ForEachCache(Action action) {
    for (DisplayListCache& lists : mPolylineLists)
        action(lists);
    action(mRectLists);
    action(mTextures);
}

LGLRenderer::~LGLRenderer() {
    // The GL context takes its objects along. Were another window's current, their names would delete that one's.
    const ScopedGLBinding unbound({});
    mGLContext.reset();
    ForEachCache([](auto& cache) { cache.ReleaseAll(); });
    mFontRenderer = nullptr;
}

Result LGLRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) {
    if (!font)
        return kInvalidArgument;
    return mFontRenderer ? mFontRenderer->GetFontMetrics(font, metrics) : kFailure;
}

RectF LGLRenderer::MeasureText(const String& text, const ConstRCPtr<LFont>& font) {
    return mFontRenderer && font && !text.IsEmpty() ? mFontRenderer->MeasureText(text, font) : RectF();
}

Result LGLRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context) {
    if (context && !dynamic_cast<LGLRenderContextInfo*>(context.Get()))
        return kInvalidArgument;
    LRenderer::RenderStart(context);

    const GLBinding outer = GLBinding::GetCurrent();
    if (!GLBinding{context->GetDeviceContext(), mGLContext.get()}.MakeCurrent()) {
        outer.MakeCurrent();
        LRenderer::RenderFinish(context);
        return kFailure;
    }
    mOuterBindings.push_back(outer);
    ApplyCurrentContext();
    return kOk;
}

Result LGLRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context) {
    LRenderer::RenderFinish(context);
    Present(static_cast<const LGLRenderContextInfo&>(*context));

    // While the GL context is still current, or the objects could not be deleted.
    if (!GetCurrentContext() && mPurgeTimer.TakeIfDue())
        ForEachCache([](auto& cache) { cache.PurgeStale(); });

    mOuterBindings.back().MakeCurrent();
    mOuterBindings.pop_back();
    ApplyCurrentContext();
    return kOk;
}

void LGLRenderer::Present(const LGLRenderContextInfo& context) const {
    DrainGLErrors();
    if (context.IsOffscreen() || !mPixelFormat.doubleBuffered)
        glFlush();
    else if (mPixelFormat.swapCopies)
        context.SwapBuffers();
    else
        CopyBackBufferToFront();
    DrainGLErrors();
}

/// All contexts share one GL state, so this brings it in line with the current one, if there is any.
void LGLRenderer::ApplyCurrentContext() {
    const LRenderContextInfo* const context = GetCurrentContext();
    if (!context)
        return;
    const RenderState& state = context->GetRenderState();
    SetViewport(context->GetBounds());
    glLoadIdentity();
    glTranslated(state.origin.x, state.origin.y, 0);
    SetScissorBox(state.clipRect);
}

Result LGLRenderer::SetViewport(const RectI& bounds) {
    if (GetCurrentContext()) {
        glViewport(bounds.x, bounds.y, bounds.width, bounds.height);
        const SizeI size = GetViewportSize();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, size.width, size.height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    return LRenderer::SetViewport(bounds);
}

void LGLRenderer::SetScissorBox(const RectD& rect) {
    const RectI& bounds = GetCurrentContext()->GetBounds();
    const RectD onSurface = rect.MovedBy(GetRenderState().origin);

    // GL counts rows from the bottom.
    const RectD flipped(RoundToNearest(onSurface.x), RoundToNearest(bounds.height - onSurface.Bottom()),
                        RoundToNearest(onSurface.width), RoundToNearest(onSurface.height));
    const RectI box = RoundToIntRect(flipped.Intersection({0, 0, kMaxScissorExtent, kMaxScissorExtent}));
    if (box.IsEmpty())
        glScissor(bounds.width, 0, 1, 1);
    else
        glScissor(box.x, box.y, box.width, box.height);
}

int LGLRenderer::SetClipRect(const RectD& clip) {
    if (GetCurrentContext())
        SetScissorBox(clip);
    return LRenderer::SetClipRect(clip);
}

int LGLRenderer::Translate(const PointD& delta) {
    if (GetCurrentContext() && delta != PointD())
        glTranslated(delta.x, delta.y, 0);
    return LRenderer::Translate(delta);
}

} // namespace Orn
