#pragma once

#include "ornframework/Renderer/FontRenderer/FontRenderer.h"
#include "ornframework/Renderer/Renderer.h"

#include <memory>
#include <vector>

namespace Orn::Testing {

/// A real window that the real OpenGL renderer draws on. Black at first; each pass draws over the last.
/// Needs a `TestGraphicsHost`. Colours are 0xAARRGGBB, and opaque.
class GLCanvas {
public:
    /// `area` is on the screen. Without a font renderer it is the back end as `LRenderer::Create` makes it.
    explicit GLCanvas(const RectI& area, RCPtr<LFontRenderer> fontRenderer = {});

    LRenderer& GetRenderer() const { return *mRenderer; }
    const RCPtr<LRenderContextInfo>& GetContext() const { return mContext; }

    /// Calls `draw(LRenderer&)` inside a pass.
    template <class Action> void Draw(Action draw) {
        const CAutoRenderPass pass(*mRenderer, mContext);
        draw(*mRenderer);
    }

    void Clear();

    /// Of the buffer that is drawn into, row by row from the top. Not during a pass.
    std::vector<uint32_t> GetPixels();
    uint32_t GetPixel(int32_t x, int32_t y) { return GetPixels().at(y * mArea.width + x); }

    /// The rectangle around every pixel that is not black.
    RectI GetInkBounds();

    /// What the user sees.
    uint32_t GetScreenPixel(int32_t x, int32_t y) const;

private:
    struct WindowDeleter {
        void operator()(WindowHandle window) const;
    };

    RectI mArea;
    std::unique_ptr<HWND__, WindowDeleter> mWindow;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mContext;
};

} // namespace Orn::Testing
