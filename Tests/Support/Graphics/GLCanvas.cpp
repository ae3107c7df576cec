#include "Tests/Support/Graphics/GLCanvas.h"

#include "Tests/Support/Graphics/GdiCanvas.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

namespace Orn::Testing {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

} // namespace

void GLCanvas::WindowDeleter::operator()(WindowHandle window) const {
    DestroyWindow(window);
}

GLCanvas::GLCanvas(const RectI& area, RCPtr<LFontRenderer> fontRenderer)
    : mArea(area), mWindow(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, area.x, area.y,
                                           area.width, area.height, nullptr, nullptr, nullptr, nullptr)) {
    ValidateRect(mWindow.get(), nullptr);
    if (fontRenderer)
        mRenderer = MakeRC<LGLRenderer>(std::move(fontRenderer), mWindow.get());
    else
        mRenderer = LRenderer::Create(RendererKind::OpenGL, {}, mWindow.get());
    mRenderer->InitRenderContextInfo(RectI(area.Size()), mWindow.get(), RenderTarget::Window, mContext);
    Clear();
}

void GLCanvas::Clear() {
    Draw([&](LRenderer& renderer) { renderer.FillRect(RectI(mArea.Size()), {}, BlendMode::Replace); });
}

std::vector<uint32_t> GLCanvas::GetPixels() {
    std::vector<uint32_t> bottomUp(mArea.width * mArea.height);
    Draw([&](LRenderer&) {
        glReadPixels(0, 0, mArea.width, mArea.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bottomUp.data());
    });

    std::vector<uint32_t> pixels;
    for (int32_t y = mArea.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < mArea.width; ++x)
            pixels.push_back(kOpaque | bottomUp[y * mArea.width + x]);
    }
    return pixels;
}

RectI GLCanvas::GetInkBounds() {
    return Testing::GetInkBounds(GetPixels(), mArea.width, kOpaque);
}

uint32_t GLCanvas::GetScreenPixel(int32_t x, int32_t y) const {
    const HDC screen = GetDC(nullptr);
    const COLORREF color = ::GetPixel(screen, mArea.x + x, mArea.y + y);
    ReleaseDC(nullptr, screen);
    return kOpaque | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

} // namespace Orn::Testing
