#pragma once

#include "ornframework/Renderer/Renderer.h"

namespace Orn {

/// The context of the Direct3D 9 back end, which draws on no surface and so has no largest size.
class LD3D9RenderContextInfo : public LRenderContextInfo {
public:
    LD3D9RenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target)
        : LRenderContextInfo(bounds, window, target) {}

    SizeI GetMaxSurfaceSize() const override { return {}; }
};

/// The Direct3D 9 back end, which accepts every call but neither draws nor measures. It never has a current
/// context, so the operations on the render state do nothing either.
class LD3D9Renderer : public LRenderer {
public:
    Result GetFontMetrics(const ConstRCPtr<LFont>&, FontMetrics&) override { return kOk; }
    RectF MeasureText(const String&, const ConstRCPtr<LFont>&) override { return {}; }

    RendererKind GetRendererType() const override { return RendererKind::Direct3D9; }

    Result InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                 RCPtr<LRenderContextInfo>& context) override {
        context = MakeRC<LD3D9RenderContextInfo>(bounds, window, target);
        return kOk;
    }

    Result RenderStart(const RCPtr<LRenderContextInfo>&) override { return kOk; }
    Result RenderFinish(const RCPtr<LRenderContextInfo>&) override { return kOk; }

    void DrawText(const String&, const ConstRCPtr<LFont>&, const PointI&, const Color&) override {}
    void DrawRect(const RectI&, const Color&, float) override {}
    void FillRect(const RectI&, const Color&, BlendMode) override {}
    void FillRectList(const ColorRectListT<float>&, const PointD&, Caching) override {}
    void DrawLine(const PointF&, const PointF&, const Color&, float) override {}
    void DrawLines(const PolylineT<float>&, const Color&, const ShapeOptions&) override {}
    void DrawPolyline(const PolylineT<float>&, const Color&, const ShapeOptions&) override {}
    void DrawPolygon(const PolylineT<float>&, const Color&, const ShapeOptions&) override {}
    void FillPolygon(const PolylineT<float>&, const Color&, const ShapeOptions&) override {}
    void DrawBitmap(const ConstRCPtr<LBitmap>&, const RectI&, ResizeType) override {}

    Result DrawContextRect(const RCPtr<LRenderContextInfo>&, const PointI&, const RectI&) override {
        return kNotImplemented;
    }
    Result DrawContext(const RCPtr<LRenderContextInfo>&, const PointI&) override { return kNotImplemented; }
};

} // namespace Orn
