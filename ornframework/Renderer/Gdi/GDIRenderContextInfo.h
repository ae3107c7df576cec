#pragma once

#include "ornframework/Renderer/Gdi/GDIRendererOffscreenSurface.h"
#include "ornframework/Renderer/RenderContextInfo.h"

namespace Orn {

/// A frame is drawn on a surface, whose dirty rectangles are then copied to the window.
/// The second surface is there for moving the content.
class LGDIRenderContextInfo : public LRenderContextInfo {
public:
    static constexpr int32_t kMaxSurfaceSide = 4096;

    LGDIRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target);

    SizeI GetMaxSurfaceSize() const override { return {kMaxSurfaceSide, kMaxSurfaceSide}; }

    /// The drawing surface. Never null, but its graphics may be.
    const RCPtr<LGDIRendererOffscreenSurface>& GetSurface() const { return mSurface; }
    Gdiplus::Graphics* GetGraphics() const { return mSurface->GetGraphics(); }

    void SwapSurfaces();

    /// Makes both surfaces anew when the size has changed or everything is dirty; otherwise the last frame stays.
    void BeginFrame();

    /// Copies the dirty rectangles to the window, unless the context is offscreen.
    void Present();

private:
    RCPtr<LGDIRendererOffscreenSurface> mSurface;
    RCPtr<LGDIRendererOffscreenSurface> mSecondSurface;
};

} // namespace Orn
