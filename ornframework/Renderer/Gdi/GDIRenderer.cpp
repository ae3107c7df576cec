#include "ornframework/Renderer/Gdi/GDIRenderer.h"

#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/Gdi/BitmapFitting.h"
#include "ornframework/System/Screen.h"
#include "ornframework/Utilities/Geometry/Rounding.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"
#include "ornframework/Utilities/Graphics/PixelLock.h"

#include <span>
#include <vector>

namespace Orn {
namespace {

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSourceFile = R"(Renderer\Gdi\GDIRenderer)";

LGDIRenderContextInfo* AsOffscreenContext(const RCPtr<LRenderContextInfo>& context) {
    return context && context->IsOffscreen() ? dynamic_cast<LGDIRenderContextInfo*>(context.Get()) : nullptr;
}

RectD GetSurfaceRect(const LGDIRenderContextInfo& context) {
    return RectD(SizeD(context.GetSurface()->GetSize()));
}

Gdiplus::Status ApplyOrigin(const LGDIRenderContextInfo& context) {
    Gdiplus::Graphics* const graphics = context.GetGraphics();
    if (!graphics)
        return Gdiplus::InvalidParameter;
    const PointF origin(context.GetRenderState().origin);
    graphics->ResetTransform();
    return graphics->TranslateTransform(origin.x, origin.y);
}

Gdiplus::Status ApplyClip(const LGDIRenderContextInfo& context) {
    Gdiplus::Graphics* const graphics = context.GetGraphics();
    if (!graphics)
        return Gdiplus::InvalidParameter;

    // GDI+ holds regions in fixed point, which a rectangle that clips nothing would overflow.
    const RenderState& state = context.GetRenderState();
    const RectD clip = state.clipRect.Intersection(GetSurfaceRect(context).MovedBy(-state.origin));
    return graphics->SetClip(ToGdiPlus(RectF(clip)), Gdiplus::CombineModeReplace);
}

/// Brings the drawing surface, which may be new, in line with the render state.
void PrepareGraphics(const LGDIRenderContextInfo& context) {
    Gdiplus::Graphics* const graphics = context.GetGraphics();
    if (!graphics)
        return;
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    graphics->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighSpeed);
    graphics->SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    ApplyOrigin(context);
    ApplyClip(context);
}

/// Moves the origin until the answer goes out of scope.
auto MoveOrigin(LRenderer& renderer, const PointD& offset) {
    const PointD origin = renderer.GetRenderState().origin;
    renderer.Translate(offset);
    return ScopeExit([&renderer, origin] { renderer.Translate(origin - renderer.GetRenderState().origin); });
}

} // namespace

/// A bitmap fitted to one size, in the format of the surface that it was made for.
class LGDIRenderer::LCachedBitmap : public virtual LRefCountedObject {
public:
    LCachedBitmap(Gdiplus::Bitmap& fitted, Gdiplus::Graphics& graphics) : mBitmap(&fitted, &graphics) {}

    static RCPtr<LCachedBitmap> Create(const BitmapKey& key, Gdiplus::Graphics& graphics) {
        Gdiplus::Bitmap fitted(key.size.width, key.size.height, &graphics);
        FitBitmap(*key.bitmap, key.resizeType, fitted);
        return MakeRC<LCachedBitmap>(fitted, graphics);
    }

    void Draw(Gdiplus::Graphics& graphics, const PointI& position) {
        graphics.DrawCachedBitmap(&mBitmap, position.x, position.y);
    }

private:
    Gdiplus::CachedBitmap mBitmap;
};

/// A polyline's points, joined as one kind of figure.
class LGDIRenderer::LGraphicsPath : public virtual LRefCountedObject {
public:
    LGraphicsPath(const PolylineT<float>& polyline, Figure figure) : mFigure(figure) {
        std::vector<Gdiplus::PointF> points;
        points.reserve(polyline.GetPoints().size());
        for (const PointF& point : polyline.GetPoints())
            points.emplace_back(point.x, point.y);

        if (figure == Figure::Segments)
            AddSegments(points);
        else if (figure == Figure::Polyline)
            mPath.AddLines(points.data(), polyline.GetCount());
        else
            mPath.AddPolygon(points.data(), polyline.GetCount());
    }

    Figure GetFigure() const { return mFigure; }

    void Draw(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const PointF& scale) const {
        WithScaledPath(scale, [&](const Gdiplus::GraphicsPath* path) { graphics.DrawPath(&pen, path); });
    }

    void Fill(Gdiplus::Graphics& graphics, const Gdiplus::Brush& brush, const PointF& scale) const {
        WithScaledPath(scale, [&](const Gdiplus::GraphicsPath* path) { graphics.FillPath(&brush, path); });
    }

private:
    void AddSegments(std::span<const Gdiplus::PointF> points) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            mPath.StartFigure();
            mPath.AddLine(points[i], points[i + 1]);
        }
    }

    // Scaling the graphics instead would scale the pen as well.
    template <class Action> void WithScaledPath(const PointF& scale, Action action) const {
        if (IsNearlyEqual(scale.x, 1.0f) && IsNearlyEqual(scale.y, 1.0f)) {
            action(&mPath);
        } else if (const std::unique_ptr<Gdiplus::GraphicsPath> scaled{mPath.Clone()}) {
            Gdiplus::Matrix matrix;
            matrix.Scale(scale.x, scale.y);
            scaled->Transform(&matrix);
            action(scaled.get());
        }
    }

    Figure mFigure;
    Gdiplus::GraphicsPath mPath{Gdiplus::FillModeAlternate};
};

LGDIRenderer::LGDIRenderer()
    : mMeasuringBitmap(std::make_unique<Gdiplus::Bitmap>(1, 1, PixelFormat32bppARGB)),
      mScreenDPI(GetScreenDotsPerInch()), mBitmapCache(kCacheCapacity), mPathCache(kCacheCapacity) {}

LGDIRenderer::~LGDIRenderer() = default;

LGDIRenderContextInfo* LGDIRenderer::GetContext() const {
    return static_cast<LGDIRenderContextInfo*>(GetCurrentContext());
}

Gdiplus::Graphics* LGDIRenderer::GetGraphics() const {
    const LGDIRenderContextInfo* const context = GetContext();
    return context ? context->GetGraphics() : nullptr;
}

Result LGDIRenderer::InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                           RCPtr<LRenderContextInfo>& context) {
    context = MakeRC<LGDIRenderContextInfo>(bounds, window, target);
    return kOk;
}

Result LGDIRenderer::RenderStart(const RCPtr<LRenderContextInfo>& context) {
    if (context && !dynamic_cast<LGDIRenderContextInfo*>(context.Get()))
        return kInvalidArgument;
    LRenderer::RenderStart(context);
    GetContext()->BeginFrame();
    PrepareGraphics(*GetContext());
    return kOk;
}

Result LGDIRenderer::RenderFinish(const RCPtr<LRenderContextInfo>& context) {
    if (LGDIRenderContextInfo* const current = GetContext())
        current->Present();
    LRenderer::RenderFinish(context);
    if (mPurgeTimer.TakeIfDue())
        mBitmapCache.PurgeStale();
    return kOk;
}

int LGDIRenderer::SetClipRect(const RectD& clip) {
    LRenderer::SetClipRect(clip);
    return GetContext() ? ApplyClip(*GetContext()) : Gdiplus::WrongState;
}

int LGDIRenderer::Translate(const PointD& delta) {
    LRenderer::Translate(delta);
    return GetContext() ? ApplyOrigin(*GetContext()) : Gdiplus::WrongState;
}

void LGDIRenderer::DrawRect(const RectI& rect, const Color& color, float lineWidth) {
    if (Gdiplus::Graphics* const graphics = GetGraphics()) {
        const Gdiplus::Pen pen(ToGdiPlus(color), lineWidth);
        graphics->DrawRectangle(&pen, ToGdiPlus(rect));
    }
}

void LGDIRenderer::FillRect(const RectI& rect, const Color& color, BlendMode mode) {
    Gdiplus::Graphics* const graphics = GetGraphics();
    if (!graphics)
        return;
    if (mode == BlendMode::Replace) {
        ReplacePixels(rect, color);
    } else {
        const Gdiplus::SolidBrush brush(ToGdiPlus(color));
        graphics->FillRectangle(&brush, ToGdiPlus(rect));
    }
}

void LGDIRenderer::ReplacePixels(const RectI& rect, const Color& color) {
    const LGDIRenderContextInfo& context = *GetContext();
    const RectI onSurface = RoundToIntRect(RectD(rect).Intersection(GetSurfaceRect(context)));
    context.GetGraphics()->Flush(Gdiplus::FlushIntentionSync);
    PixelLock(context.GetSurface()->GetBitmap(), onSurface, PixelAccess::Write).Fill(color.ToARGB());
}

void LGDIRenderer::FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching) {
    const auto moved = MoveOrigin(*this, origin);
    FillScaledRects(list);
}

void LGDIRenderer::DrawLine(const PointF& from, const PointF& to, const Color& color, float lineWidth) {
    if (Gdiplus::Graphics* const graphics = GetGraphics()) {
        const Gdiplus::Pen pen(ToGdiPlus(color), lineWidth);
        graphics->DrawLine(&pen, from.x, from.y, to.x, to.y);
    }
}

void LGDIRenderer::DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Segments, Paint::Outline, color, options);
}

void LGDIRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Polyline, Paint::Outline, color, options);
}

void LGDIRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Polygon, Paint::Outline, color, options);
}

void LGDIRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Polygon, Paint::Fill, color, options);
}

void LGDIRenderer::DrawShape(const PolylineT<float>& polyline, Figure figure, Paint paint, const Color& color,
                             const ShapeOptions& options) {
    Gdiplus::Graphics* const graphics = GetGraphics();
    if (!graphics)
        return;

    RCPtr<LGraphicsPath>& path = mPathCache.GetCachedObject(polyline, polyline.TakeChanged());
    if (!path || path->GetFigure() != figure)
        path = MakeRC<LGraphicsPath>(polyline, figure);

    const auto moved = MoveOrigin(*this, PointD(options.offset));
    if (paint == Paint::Fill)
        path->Fill(*graphics, Gdiplus::SolidBrush(ToGdiPlus(color)), options.scale);
    else
        path->Draw(*graphics, Gdiplus::Pen(ToGdiPlus(color), polyline.GetLineWidth()), options.scale);

    if (options.caching == Caching::Discard)
        path = nullptr;
}

void LGDIRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) {
    constexpr std::string_view kFunction = "Orn::LGDIRenderer::DrawBitmap";
    if (!GetContext())
        Throw<std::runtime_error>({kFunction, kSourceFile, 568});
    if (!bitmap)
        return;

    // A picture without an image, or an empty target, is fitted like any other and comes out blank.
    const BitmapKey key{bitmap, target.Size(), bitmap->GetSize() == target.Size() ? ResizeType::Stretch : resizeType};
    if (!IsKnownResizeType(key.resizeType))
        Throw<std::invalid_argument>({kFunction, kSourceFile, 559}, "Invalid ResizeType passed to DrawBitmap.");
    // A surface that could not be made is made again at the next frame; a picture fitted without one would stay blank.
    Gdiplus::Graphics* const graphics = GetGraphics();
    if (!graphics)
        return;
    RCPtr<LCachedBitmap>& cached = mBitmapCache.GetCachedObject(key);
    if (!cached)
        cached = LCachedBitmap::Create(key, *graphics);
    cached->Draw(*graphics, target.Origin());
}

Result LGDIRenderer::DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                                     const RectI& sourceRect) {
    const LGDIRenderContextInfo* const offscreen = AsOffscreenContext(source);
    if (!offscreen)
        return kInvalidArgument;
    Gdiplus::Graphics* const graphics = GetGraphics();
    return graphics ? offscreen->GetSurface()->DrawTo(*graphics, destination, sourceRect) : kFailure;
}

Result LGDIRenderer::DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) {
    LGDIRenderContextInfo* const offscreen = AsOffscreenContext(context);
    if (!offscreen)
        return kInvalidArgument;

    const RCPtr<LGDIRendererOffscreenSurface> previous = offscreen->GetSurface();
    offscreen->SwapSurfaces();
    Gdiplus::Graphics* const graphics = offscreen->GetGraphics();
    if (!graphics)
        return kFailure;

    graphics->ResetTransform();
    graphics->ResetClip();
    graphics->Clear(ToGdiPlus(Color()));
    const Result result = previous->DrawTo(*graphics, shift, RectI(previous->GetSize()));
    PrepareGraphics(*offscreen); // The context may be in the middle of a pass.
    return result;
}

} // namespace Orn
