#pragma once

#include "ornframework/Renderer/RenderContextInfo.h"

namespace Orn {

/// A window as the OpenGL renderer draws into it. An offscreen context has no surface of its own: it draws into
/// its window's back buffer, but never shows it.
class LGLRenderContextInfo : public LRenderContextInfo {
public:
    LGLRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target);

    /// The largest viewport of the GL context that was current at construction; 0 by 0 when none was.
    SizeI GetMaxSurfaceSize() const override { return mMaxViewportSize; }

    /// The texture that holds the context's content: 0, which is none.
    uint32_t GetTextureName() const { return 0; }

    /// Does nothing for an offscreen context.
    void SwapBuffers() const;

private:
    SizeI mMaxViewportSize;
};

} // namespace Orn
