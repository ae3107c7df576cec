#pragma once

#include "ornframework/Renderer/Gdi/GDIRenderContextInfo.h"
#include "ornframework/Renderer/PurgeTimer.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Geometry/Polyline.h"
#include "ornframework/Utilities/Storage/PurgableObjectCache.h"

#include <memory>

namespace Orn {

/// The GDI+ back end. Needs a `GdiPlusSession` and a graphics host.
///
/// Outside a pass the drawing operations do nothing, except that `DrawBitmap` raises a "Runtime Error". A GDI+ call
/// that fails leaves that drawing undone. The render state's opacity and stencil have no effect.
class LGDIRenderer : public LRenderer {
public:
    LGDIRenderer();
    ~LGDIRenderer() override;

    /// A face that is not installed is replaced by the generic sans-serif family. Sizes are those at 96 DPI.
    Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) override;
    RectF MeasureText(const String& text, const ConstRCPtr<LFont>& font) override;
    float GetTrailingMargin() const override;

    RendererKind GetRendererType() const override { return RendererKind::GdiPlus; }
    Result InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                 RCPtr<LRenderContextInfo>& context) override;

    /// kInvalidArgument, and no pass, for another back end's context.
    Result RenderStart(const RCPtr<LRenderContextInfo>& context) override;
    Result RenderFinish(const RCPtr<LRenderContextInfo>& context) override;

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

    /// A bitmap is fitted once for each size and resize type, so later changes to its pixels may not show.
    /// Raises an "Invalid Argument" exception for an unknown resize type, unless the sizes are equal.
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) override;

    Result DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                           const RectI& sourceRect) override;
    Result DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) override;

    int SetClipRect(const RectD& clip) override;
    int Translate(const PointD& delta) override;

private:
    class LCachedBitmap;
    class LGraphicsPath;

    enum class Figure { Segments, Polyline, Polygon };
    enum class Paint { Outline, Fill };

    template <uint32_t Bits> struct CashableBitmapDescriptor {
        ConstRCPtr<LBitmap> bitmap;
        SizeI size;
        ResizeType resizeType = ResizeType::Stretch;

        static CashableBitmapDescriptor GetSelf(const CashableBitmapDescriptor& self) { return self; }
        static uint32_t GetHashBits(const CashableBitmapDescriptor& self) {
            return GetBits<Bits, kHandleShift>(LBitmap::GetHandle(self.bitmap));
        }
        bool operator==(const CashableBitmapDescriptor&) const = default;
    };

    static constexpr uint32_t kHashBits = 8;
    static constexpr int32_t kCacheCapacity = 256;

    using BitmapKey = CashableBitmapDescriptor<kHashBits>;
    using BitmapCache = PurgableObjectCache<LCachedBitmap, BitmapKey, BitmapKey, &BitmapKey::GetSelf, kHashBits,
                                            &BitmapKey::GetHashBits>;
    using PathCache = PurgableObjectCache<LGraphicsPath, PolylineT<float>, intptr_t, &PolylineT<float>::GetHandle>;

    /// Null outside a pass.
    LGDIRenderContextInfo* GetContext() const;
    Gdiplus::Graphics* GetGraphics() const;

    void ReplacePixels(const RectI& rect, const Color& color);
    void DrawShape(const PolylineT<float>& polyline, Figure figure, Paint paint, const Color& color,
                   const ShapeOptions& options);

    std::unique_ptr<Gdiplus::Bitmap> mMeasuringBitmap;
    int mScreenDPI;
    BitmapCache mBitmapCache;
    PathCache mPathCache;
    PurgeTimer mPurgeTimer;
};

} // namespace Orn
