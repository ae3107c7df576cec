#pragma once

#include "ornframework/Renderer/FontRenderer/FontRenderer.h"
#include "ornframework/Renderer/OpenGL/GLBinding.h"
#include "ornframework/Renderer/OpenGL/GLDisplayList.h"
#include "ornframework/Renderer/OpenGL/GLRenderContextInfo.h"
#include "ornframework/Renderer/OpenGL/GLTexture.h"
#include "ornframework/Renderer/PurgeTimer.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/ColorRectList.h"
#include "ornframework/Utilities/Geometry/Polyline.h"
#include "ornframework/Utilities/Storage/PurgableObjectCache.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Orn {

/// The OpenGL 1.x back end of one window. Needs a graphics host.
///
/// Its GL context is current during a pass only; whichever was current before is so again afterwards. Outside a
/// pass the drawing operations do nothing. GL errors are dropped. The render state's opacity and stencil have no
/// effect.
class LGLRenderer : public LRenderer {
public:
    /// Without a font renderer there is no text; without a window it only measures. When no GL context can be made,
    /// this tells the user in a message box and raises a "Runtime Error".
    LGLRenderer(RCPtr<LFontRenderer> fontRenderer, WindowHandle window);
    ~LGLRenderer() override;

    /// Needs a current GL context. Shows a message box, and answers false, when the driver cannot be asked.
    static bool IsWGLExtensionSupported(DeviceContextHandle deviceContext, std::string_view name);

    Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) override;
    RectF MeasureText(const String& text, const ConstRCPtr<LFont>& font) override;

    RendererKind GetRendererType() const override { return RendererKind::OpenGL; }

    /// A null window stands for the renderer's own. Shows a message box and raises a "Runtime Error" when the window
    /// does not take the renderer's pixel format. kFailure for a renderer that only measures.
    Result InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                 RCPtr<LRenderContextInfo>& context) override;

    /// No pass starts with kInvalidArgument, for another back end's context, or with kFailure, when GL cannot draw
    /// into the window.
    Result RenderStart(const RCPtr<LRenderContextInfo>& context) override;
    Result RenderFinish(const RCPtr<LRenderContextInfo>& context) override;
    Result SetViewport(const RectI& bounds) override;

    /// `position` is the top left corner of the line.
    void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                  const Color& color) override;
    void DrawRect(const RectI& rect, const Color& color, float lineWidth) override;

    /// `BlendMode::Replace` leaves transparent black, whatever the colour and the clip.
    void FillRect(const RectI& rect, const Color& color, BlendMode mode) override;
    void FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching caching) override;
    void DrawLine(const PointF& from, const PointF& to, const Color& color, float lineWidth) override;
    void DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void DrawPolyline(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;

    /// The outline closes only when the last point repeats the first.
    void DrawPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void FillPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;

    /// Only the clip cuts a tiled or centred picture, the target does not. An image is uploaded once, so later
    /// changes to its pixels may not show. Raises a "Failed Result" exception for null, and a "Logic Error" for an
    /// unknown resize type unless the sizes are equal.
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) override;

    /// An offscreen context has no texture, so these two draw a white quad in place of its content.
    Result DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                           const RectI& sourceRect) override;
    Result DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) override;

    int SetClipRect(const RectD& clip) override;
    int Translate(const PointD& delta) override;

private:
    enum class Figure { Segments, Polyline, Outline, Filled };
    static constexpr size_t kFigureCount = static_cast<size_t>(Figure::Filled) + 1;

    struct PixelFormat {
        int index = 0;
        bool doubleBuffered = true;
        bool swapCopies = true; ///< The back buffer keeps its content when the buffers are swapped.
    };

    struct GLContextDeleter {
        void operator()(GLContextHandle context) const;
    };
    using GLContext = std::unique_ptr<HGLRC__, GLContextDeleter>;

    /// Where the texts of its exceptions say that they were raised. The name and the line number in each text are
    /// parts of the text, by which a user's report is looked up: they point at no place in these files.
    static constexpr std::string_view kSourceFile = R"(Renderer\OpenGL\GLRenderer)";

    static constexpr int32_t kMaxDisplayLists = 256;
    static constexpr int32_t kMaxTextures = 64;

    struct DisplayListCache
        : PurgableObjectCache<LGLDisplayList, CacheableShape, intptr_t, &CacheableShape::GetHandle> {
        DisplayListCache() : PurgableObjectCache(kMaxDisplayLists) {}
    };
    using TextureCache = PurgableObjectCache<LGLTexture, ConstRCPtr<LBitmap>, intptr_t, &LBitmap::GetHandle>;

    // Setting up (GLRendererSetup.cpp)
    void CreateGLContext();
    void UpgradeGLContext(DeviceContextHandle windowDC, DeviceContextHandle probeDC);

    // Passes (GLRenderer.cpp)
    void ApplyCurrentContext();
    void SetScissorBox(const RectD& rect);
    void Present(const LGLRenderContextInfo& context) const;
    template <class Action> void ForEachCache(Action action);

    // Drawing (GLRendererDrawing.cpp)
    DisplayListCache& GetLists(Figure figure) { return mPolylineLists[static_cast<size_t>(figure)]; }
    void DrawShape(const PolylineT<float>& polyline, Figure figure, const Color& color, const ShapeOptions& options);
    void DropStaleLists(const PolylineT<float>& polyline, Figure figure, Caching caching);
    RCPtr<LGLTexture> GetTexture(const ConstRCPtr<LBitmap>& bitmap);

    RCPtr<LFontRenderer> mFontRenderer;
    WindowHandle mWindow;
    PurgeTimer mPurgeTimer;
    std::array<DisplayListCache, kFigureCount> mPolylineLists; ///< One for each `Figure`.
    DisplayListCache mRectLists;
    TextureCache mTextures{kMaxTextures};
    GLContext mGLContext;
    PixelFormat mPixelFormat;

    /// For each running pass, what was current before it.
    std::vector<GLBinding> mOuterBindings;
};

} // namespace Orn
