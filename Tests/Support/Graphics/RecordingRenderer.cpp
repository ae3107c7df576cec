#include "Tests/Support/Graphics/RecordingRenderer.h"

#include "ornframework/Utilities/Geometry/Polyline.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>

namespace Orn::Testing {
namespace {

using Kind = DrawCall::Kind;

class LRecordingContext : public LRenderContextInfo {
public:
    LRecordingContext(const RectI& bounds, WindowHandle window, RenderTarget target)
        : LRenderContextInfo(bounds, window, target) {}

    SizeI GetMaxSurfaceSize() const override { return {4096, 4096}; }
};

FontMetrics GetMetrics(const LFont& font) {
    const int32_t lineHeight = 2 * RoundToInt(font.GetSize());
    const int32_t descent = lineHeight / 4;
    return {lineHeight, descent - lineHeight, descent};
}

RectF Measure(const String& text, const ConstRCPtr<LFont>& font) {
    if (text.IsEmpty() || !font)
        return {};
    const FontMetrics metrics = GetMetrics(*font);
    const int32_t width = static_cast<int32_t>(text.GetLength()) * RoundToInt(font->GetSize());
    return RectF(RectI(0, metrics.ascent, width, metrics.lineHeight));
}

/// The pixels around the points.
RectI GetBounds(std::span<const PointF> points, const ShapeOptions& options) {
    RectI bounds;
    for (const PointF& point : points) {
        const PointF placed = PointF(point.x * options.scale.x, point.y * options.scale.y) + options.offset;
        bounds = bounds.Union({RoundPointToInt(placed), SizeI(1, 1)});
    }
    return bounds;
}

} // namespace

RectI DrawCall::GetVisibleRect() const {
    return RoundToIntRect(RectD(rect).Intersection(clip));
}

std::vector<DrawCall> LRecordingRenderer::GetVisibleCalls(Kind kind) const {
    std::vector<DrawCall> calls;
    std::ranges::copy_if(mCalls, std::back_inserter(calls), [kind](const DrawCall& call) {
        return call.kind == kind && !call.GetVisibleRect().IsEmpty();
    });
    return calls;
}

std::vector<String> LRecordingRenderer::GetVisibleTexts() const {
    std::vector<String> texts;
    for (const DrawCall& call : GetVisibleCalls(Kind::Text))
        texts.push_back(call.text);
    return texts;
}

std::optional<uint32_t> LRecordingRenderer::GetFillColorAt(const PointI& point) const {
    const auto last = std::find_if(mCalls.rbegin(), mCalls.rend(), [&](const DrawCall& call) {
        return call.kind == Kind::Fill && call.GetVisibleRect().Contains(point);
    });
    return last != mCalls.rend() ? std::optional(last->argb) : std::nullopt;
}

RCPtr<LRenderContextInfo> LRecordingRenderer::CreateContext(const SizeI& size, RenderTarget target) {
    return MakeRC<LRecordingContext>(RectI(size), nullptr, target);
}

Result LRecordingRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) {
    if (!font)
        return kInvalidArgument;
    metrics = GetMetrics(*font);
    return kOk;
}

RectF LRecordingRenderer::MeasureText(const String& text, const ConstRCPtr<LFont>& font) {
    ++mMeasureCount;
    return Measure(text, font);
}

Result LRecordingRenderer::InitRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target,
                                                 RCPtr<LRenderContextInfo>& context) {
    context = MakeRC<LRecordingContext>(bounds, window, target);
    return kOk;
}

void LRecordingRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                                  const Color& color) {
    DrawCall& call = Record(Kind::Text, {position, SizeI(Measure(text, font).Size())}, color);
    call.text = text;
    call.font = font;
}

void LRecordingRenderer::DrawRect(const RectI& rect, const Color& color, float) {
    Record(Kind::Outline, rect, color);
}

void LRecordingRenderer::FillRect(const RectI& rect, const Color& color, BlendMode mode) {
    if (mode == BlendMode::Blend)
        Record(Kind::Fill, rect, color);
    else
        RecordUntransformed(Kind::Clear, rect, color);
}

void LRecordingRenderer::FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching) {
    Translate(origin);
    FillScaledRects(list);
    Translate(-origin);
}

void LRecordingRenderer::DrawLine(const PointF& from, const PointF& to, const Color& color, float) {
    const PointF ends[] = {from, to};
    Record(Kind::Line, GetBounds(ends, {}), color);
}

void LRecordingRenderer::DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    RecordShape(polyline, color, options);
}

void LRecordingRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color,
                                      const ShapeOptions& options) {
    RecordShape(polyline, color, options);
}

void LRecordingRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color,
                                     const ShapeOptions& options) {
    RecordShape(polyline, color, options);
}

void LRecordingRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color,
                                     const ShapeOptions& options) {
    RecordShape(polyline, color, options);
}

void LRecordingRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) {
    DrawCall& call = Record(Kind::Bitmap, target);
    call.bitmap = bitmap;
    call.resizeType = resizeType;
}

Result LRecordingRenderer::DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                                           const RectI& sourceRect) {
    if (!source || !source->IsOffscreen())
        return kInvalidArgument;
    Record(Kind::ContextRect, sourceRect.MovedTo(destination));
    return kOk;
}

Result LRecordingRenderer::DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) {
    if (!context || !context->IsOffscreen())
        return kInvalidArgument;
    RecordUntransformed(Kind::ContextShift, context->GetBounds().MovedTo(shift)).context = context.Get();
    return kOk;
}

DrawCall& LRecordingRenderer::Record(Kind kind, const RectI& rect, const Color& color) {
    const RenderState& state = GetRenderState();
    DrawCall& call = RecordUntransformed(kind, rect.MovedTo(AddRoundedOffset(rect.Origin(), state.origin)), color);
    call.clip = state.clipRect.MovedBy(state.origin);
    call.opacity = state.opacity;
    return call;
}

DrawCall& LRecordingRenderer::RecordUntransformed(Kind kind, const RectI& rect, const Color& color) {
    if (!mKeepsCalls)
        mCalls.clear();
    DrawCall& call = mCalls.emplace_back();
    call.kind = kind;
    call.rect = rect;
    call.clip = RenderState::kNoClip;
    call.argb = color.ToARGB();
    call.context = GetCurrentContext();
    return call;
}

void LRecordingRenderer::RecordShape(const PolylineT<float>& polyline, const Color& color,
                                     const ShapeOptions& options) {
    Record(Kind::Shape, GetBounds(polyline.GetPoints(), options), color);
}

} // namespace Orn::Testing
