#include "ornframework/Renderer/OpenGL/GLRenderContextInfo.h"

#include "ornframework/Renderer/OpenGL/OpenGL.h"

namespace Orn {

LGLRenderContextInfo::LGLRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target)
    : LRenderContextInfo(bounds, window, target) {
    GLint size[2] = {};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, size);
    mMaxViewportSize = {size[0], size[1]};
}

void LGLRenderContextInfo::SwapBuffers() const {
    if (!IsOffscreen())
        wglSwapLayerBuffers(GetDeviceContext(), WGL_SWAP_MAIN_PLANE);
}

} // namespace Orn
