#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Renderer/MeasurementRenderer.h"
#include "ornframework/Renderer/RenderContextInfo.h"
#include "ornframework/Renderer/RenderState.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/Color.h"
#include "ornframework/Utilities/Graphics/ResizeType.h"

#include <vector>

namespace Orn {

template <class T> class ColorRectListT;
template <class T> class PolylineT;

enum class RendererKind : int32_t { OpenGL, GdiPlus, Direct3D9 };

enum class BlendMode {
    Blend,
    Replace, ///< For clearing a surface. With GDI+ neither the origin nor the clip applies.
};

enum class ClipMode {
    Relative, ///< Area and clip are relative to the origin; the clip is cut to the area and to the clip in force.
    Absolute, ///< The area is in surface coordinates; the clip replaces the one in force.
};

/// Whether a back end may keep what it has prepared for a shape until the shape changes.
enum class Caching { Discard, Keep };

/// Where and how a polyline is drawn: its points are scaled, then moved.
struct ShapeOptions {
    PointF offset;
    PointF scale{1, 1};
    Caching caching = Caching::Discard;
};

/// The one interface through which controls draw. UI thread only.
///
/// A drawing pass runs from `RenderStart` to `RenderFinish`; passes on different contexts may nest. The operations
/// work on the context of the innermost pass. Outside any pass, those on the render state do nothing.
class LRenderer : public LMeasurementRenderer {
public:
    /// Raises a "Domain Error" for an unknown kind.
    static RCPtr<LRenderer> Create(RendererKind kind, const RectI& bounds, WindowHandle window);

    virtual RendererKind GetRendererType() const = 0;

    // Contexts and passes

    /// Makes a context of this back end. The window may be null.
    virtual Result InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                         RCPtr<LRenderContextInfo>& context) = 0;

    /// Raises a "Runtime Error" for a null context and for one whose pass is still running.
    virtual Result RenderStart(const RCPtr<LRenderContextInfo>& context);

    /// Shows the frame. Raises a "Runtime Error" unless the context is that of the innermost pass.
    virtual Result RenderFinish(const RCPtr<LRenderContextInfo>& context);

    /// Null outside a pass.
    LRenderContextInfo* GetCurrentContext() const { return mContexts.empty() ? nullptr : mContexts.back().Get(); }

    /// Sets the current context's bounds.
    virtual Result SetViewport(const RectI& bounds);

    // Drawing

    /// One line. With GDI+ `position` is its top left corner.
    virtual void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                          const Color& color) = 0;

    virtual void DrawRect(const RectI& rect, const Color& color, float lineWidth) = 0;
    virtual void FillRect(const RectI& rect, const Color& color, BlendMode mode) = 0;

    /// The fill, then the outline; each only when its alpha is above 0.
    virtual void DrawFilledRect(const RectI& rect, const Color& fill, const Color& outline, float lineWidth);

    /// From the last rectangle to the first, so the first lies on top.
    virtual void FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching caching) = 0;

    virtual void DrawLine(const PointF& from, const PointF& to, const Color& color, float lineWidth) = 0;

    /// One segment for each pair of points.
    virtual void DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) = 0;
    virtual void DrawPolyline(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) = 0;
    virtual void DrawPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) = 0;
    virtual void FillPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) = 0;

    virtual void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) = 0;

    /// Draws a part of another context's surface. kInvalidArgument unless that is an offscreen one of this back end.
    virtual Result DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                                   const RectI& sourceRect) = 0;

    /// Moves an offscreen context's own content; what is uncovered becomes transparent. Needs no pass.
    /// kInvalidArgument as above.
    virtual Result DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) = 0;

    // The render state. Push and pop through `CAutoClip`.

    /// Outside a pass, a state that has no effect.
    RenderState& GetRenderState();
    const RenderState& GetRenderState() const { return const_cast<LRenderer&>(*this).GetRenderState(); }

    virtual void PushState();

    /// Saves the state and moves the origin by whole pixels; the clip stays where it is on the surface.
    /// Does nothing at all while no state is saved.
    virtual void PushTranslation(const PointD& offset);

    /// Saves the state, clips to whole pixels and moves the origin to the area's corner. The stencil may be null.
    virtual void PushClipRect(const RectD& area, const RectD& clip, const ConstRCPtr<LStencil>& stencil, ClipMode mode);

    /// Does nothing while no state is saved.
    virtual void PopState();

    virtual Result SetStencil(const ConstRCPtr<LStencil>& stencil);

    /// A back end overrides these two to apply the change, and answers with its own status; 0 is success.
    virtual int SetClipRect(const RectD& clip);
    virtual int Translate(const PointD& delta);

protected:
    /// `FillRectList` without its translation.
    void FillScaledRects(const ColorRectListT<float>& list);

private:
    void ApplyPushedStencil(const ConstRCPtr<LStencil>& stencil);

    std::vector<RCPtr<LRenderContextInfo>> mContexts;
    RenderState mIdleState;
};

/// What a `CAutoClip` pushes.
struct ClipRequest {
    enum class Flavor : int32_t { State, ClipRect, Translation };

    static ClipRequest State() { return {}; }

    static ClipRequest ClipRect(const RectD& area, const RectD& clip, const ConstRCPtr<LStencil>& stencil = {},
                                ClipMode mode = ClipMode::Relative) {
        return {Flavor::ClipRect, area, clip, stencil, mode, {}};
    }

    static ClipRequest Translation(const PointD& offset) {
        return {Flavor::Translation, {}, {}, {}, ClipMode::Relative, offset};
    }

    Flavor flavor = Flavor::State;
    RectD area;
    RectD clip;
    ConstRCPtr<LStencil> stencil;
    ClipMode mode = ClipMode::Relative;
    PointD offset;
};

/// Pushes a render state until the scope is left, and holds the renderer meanwhile.
class [[nodiscard]] CAutoClip {
public:
    /// Raises a "Runtime Error" for an unknown flavour.
    CAutoClip(LRenderer& renderer, const ClipRequest& request);
    CAutoClip(const CAutoClip&) = delete;
    CAutoClip& operator=(const CAutoClip&) = delete;
    ~CAutoClip() { mRenderer->PopState(); }

private:
    RCPtr<LRenderer> mRenderer;
};

/// Runs a drawing pass until the scope is left, so that an exception cannot leave the context started.
class [[nodiscard]] CAutoRenderPass {
public:
    /// Raises what `RenderStart` raises, and a "Failed Result" exception when it refuses the context.
    CAutoRenderPass(LRenderer& renderer, RCPtr<LRenderContextInfo> context);
    CAutoRenderPass(const CAutoRenderPass&) = delete;
    CAutoRenderPass& operator=(const CAutoRenderPass&) = delete;
    ~CAutoRenderPass() { mRenderer->RenderFinish(mContext); }

private:
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mContext;
};

} // namespace Orn
