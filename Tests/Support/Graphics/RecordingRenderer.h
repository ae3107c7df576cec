#pragma once

#include "ornframework/Renderer/Renderer.h"

#include <optional>
#include <vector>

namespace Orn::Testing {

/// One drawing operation, with the render state already applied.
struct DrawCall {
    enum class Kind { Text, Outline, Fill, Clear, Line, Shape, Bitmap, ContextRect, ContextShift };

    Kind kind = Kind::Fill;
    RectI rect; ///< On the surface: what the operation would cover unclipped. For ContextShift, the moved bounds.
    RectD clip; ///< On the surface.
    float opacity = 1;
    uint32_t argb = 0;
    const LRenderContextInfo* context = nullptr;
    String text;
    ConstRCPtr<LFont> font;
    ConstRCPtr<LBitmap> bitmap;
    ResizeType resizeType = ResizeType::Stretch;

    /// The part of `rect` that the clip leaves.
    RectI GetVisibleRect() const;
};

/// Draws nothing and lists what it was asked to draw. Outside a pass it records with origin 0 and no clip.
///
/// A character is as wide as the font's size, rounded, and a line twice as high: 8 by 16 in the default font.
class LRecordingRenderer : public LRenderer {
public:
    const std::vector<DrawCall>& GetCalls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }
    /// Without, only the latest call is kept: for a test that measures what the program holds.
    void SetKeepsCalls(bool keeps) { mKeepsCalls = keeps; }

    /// In drawing order, without those that were clipped away.
    std::vector<DrawCall> GetVisibleCalls(DrawCall::Kind kind) const;
    std::vector<String> GetVisibleTexts() const;

    /// The colour of the last fill that reached the pixel.
    std::optional<uint32_t> GetFillColorAt(const PointI& point) const;

    /// How often `MeasureText` was called.
    int GetMeasureCount() const { return mMeasureCount; }

    /// A context without a window, for a `CAutoRenderPass`.
    RCPtr<LRenderContextInfo> CreateContext(const SizeI& size, RenderTarget target = RenderTarget::Window);

    Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) override;
    RectF MeasureText(const String& text, const ConstRCPtr<LFont>& font) override;
    RendererKind GetRendererType() const override { return RendererKind::GdiPlus; }
    Result InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                 RCPtr<LRenderContextInfo>& context) override;
    void DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                  const Color& color) override;
    void DrawRect(const RectI& rect, const Color& color, float lineWidth) override;
    void FillRect(const RectI& rect, const Color& color, BlendMode mode) override;
    void FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching caching) override;
    void DrawLine(const PointF& from, const PointF& to, const Color& color, float lineWidth) override;
    void DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void DrawPolyline(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void DrawPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void FillPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) override;
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) override;
    Result DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                           const RectI& sourceRect) override;
    Result DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) override;

private:
    DrawCall& Record(DrawCall::Kind kind, const RectI& rect, const Color& color = {});
    DrawCall& RecordUntransformed(DrawCall::Kind kind, const RectI& rect, const Color& color = {});
    void RecordShape(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options);

    std::vector<DrawCall> mCalls;
    bool mKeepsCalls = true;
    int mMeasureCount = 0;
};

} // namespace Orn::Testing
