#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/OpenGL/GLPolygon.h"
#include "ornframework/Renderer/OpenGL/GLRenderer.h"
#include "ornframework/Renderer/OpenGL/OpenGL.h"

#include <span>

namespace Orn {

// The line numbers in this file's exception texts are parts of the texts, not places in this file.

namespace {

/// Leaves a texture's own colours as they are.
constexpr Color kWhite{1, 1, 1, 1};

/// Whoever draws a texture turns texturing on again.
void SetColor(const Color& color) {
    glDisable(GL_TEXTURE_2D);
    glColor4f(color.red, color.green, color.blue, color.alpha);
}

/// Scales, then moves, whatever is drawn until the answer goes out of scope.
auto Transform(const PointF& offset, const PointF& scale = {1, 1}) {
    glPushMatrix();
    glTranslatef(offset.x, offset.y, 0);
    glScalef(scale.x, scale.y, 1);
    return ScopeExit([] { glPopMatrix(); });
}

void DrawVertices(GLenum mode, std::span<const PointF> points) {
    static_assert(sizeof(PointF) == 2 * sizeof(GLfloat));
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void DrawLineVertices(GLenum mode, std::span<const PointF> points, float lineWidth) {
    glLineWidth(lineWidth);
    DrawVertices(mode, points);
}

/// Clockwise, and back to the first.
std::array<PointF, 5> GetCorners(const RectI& rect) {
    const RectF upright(RectD(rect).Normalized());
    return {upright.Origin(), PointF(upright.Right(), upright.Top()), upright.BottomRight(),
            PointF(upright.Left(), upright.Bottom()), upright.Origin()};
}

/// Replays the list in a cache's slot, after recording `draw` into an empty one.
template <class Draw> void DrawThroughList(RCPtr<LGLDisplayList>& slot, Draw draw) {
    if (!slot) {
        const RCPtr<LGLDisplayList> list = LGLDisplayList::Create(1);
        if (Failed(list->BeginList(0))) {
            draw();
            return;
        }
        const ScopeExit endList([&] { list->EndList(); });
        draw();
        slot = list;
    }
    slot->CallLists(0, 1);
}

void DrawTiles(const LGLTexture& texture, const RectI& source, const RectI& target) {
    const RectT<int64_t> area(target);
    for (int64_t x = area.Left(); x < area.Right(); x += source.width) {
        for (int64_t y = area.Top(); y < area.Bottom(); y += source.height)
            texture.DrawQuad(RectF(source), RectF(source).MovedTo(PointF(PointT(x, y))));
    }
}

RectI CenterIn(const RectI& target, const SizeI& size) {
    const SizeI margins = target.Size() - size;
    return {target.Origin() + PointI(margins.width, margins.height) / 2, size};
}

LGLRenderContextInfo* AsOffscreenGLContext(const RCPtr<LRenderContextInfo>& context) {
    return context && context->IsOffscreen() ? dynamic_cast<LGLRenderContextInfo*>(context.Get()) : nullptr;
}

void DrawContent(const LGLRenderContextInfo& source, const RectI& sourceRect, const PointI& destination) {
    const SizeF size(source.GetBounds().Size());
    if (size.IsEmpty())
        return;
    SetColor(kWhite);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, source.GetTextureName());

    // A surface's rows lie in its texture from the bottom up.
    const RectF coordinates = RectF(sourceRect).Scaled({1 / size.width, -1 / size.height}).MovedBy({0, 1});
    DrawTexturedQuad(coordinates, RectF(sourceRect.MovedTo(destination)));
}

} // namespace

void LGLRenderer::DrawText(const String& text, const ConstRCPtr<LFont>& font, const PointI& position,
                           const Color& color) {
    if (!GetCurrentContext() || !mFontRenderer || !mFontRenderer->GetGlyphProcessor() || !font || text.IsEmpty())
        return;
    SetColor(color);
    const auto moved = Transform(PointF(position));
    mFontRenderer->LayoutGlyphs(text, font, *mFontRenderer->GetGlyphProcessor(), 0, 0, kDrawingRun);
}

void LGLRenderer::DrawRect(const RectI& rect, const Color& color, float lineWidth) {
    if (!GetCurrentContext())
        return;
    SetColor(color);
    DrawLineVertices(GL_LINE_STRIP, GetCorners(rect), lineWidth);
}

void LGLRenderer::FillRect(const RectI& rect, const Color& color, BlendMode mode) {
    if (!GetCurrentContext())
        return;
    const RectD upright = RectD(rect).Normalized();
    if (mode == BlendMode::Blend) {
        SetColor(color);
        glRectd(upright.Left(), upright.Top(), upright.Right(), upright.Bottom());
    } else {
        SetScissorBox(upright);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SetScissorBox(GetRenderState().clipRect);
    }
}

void LGLRenderer::FillRectList(const ColorRectListT<float>& list, const PointD& origin, Caching caching) {
    if (!GetCurrentContext())
        return;
    const auto moved = Transform(PointF(origin));
    if (caching == Caching::Keep) {
        DrawThroughList(mRectLists.GetCachedObject(list, list.TakeChanged()), [&] { FillScaledRects(list); });
    } else {
        mRectLists.ReleaseCachedObject(list);
        FillScaledRects(list);
    }
}

void LGLRenderer::DrawLine(const PointF& from, const PointF& to, const Color& color, float lineWidth) {
    if (!GetCurrentContext())
        return;
    SetColor(color);
    DrawLineVertices(GL_LINES, std::array{from, to}, lineWidth);
}

void LGLRenderer::DrawLines(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Segments, color, options);
}

void LGLRenderer::DrawPolyline(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Polyline, color, options);
}

void LGLRenderer::DrawPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Outline, color, options);
}

void LGLRenderer::FillPolygon(const PolylineT<float>& polyline, const Color& color, const ShapeOptions& options) {
    DrawShape(polyline, Figure::Filled, color, options);
}

void LGLRenderer::DrawShape(const PolylineT<float>& polyline, Figure figure, const Color& color,
                            const ShapeOptions& options) {
    if (!GetCurrentContext())
        return;
    const auto draw = [&] {
        if (figure == Figure::Filled)
            CGLPolygon::Fill(polyline);
        else
            DrawLineVertices(figure == Figure::Segments ? GL_LINES : GL_LINE_STRIP, polyline.GetPoints(),
                             polyline.GetLineWidth());
    };

    DropStaleLists(polyline, figure, options.caching);
    SetColor(color);
    const auto transformed = Transform(options.offset, options.scale);
    if (options.caching == Caching::Keep)
        DrawThroughList(GetLists(figure).GetCachedObject(polyline), draw);
    else
        draw();
}

void LGLRenderer::DropStaleLists(const PolylineT<float>& polyline, Figure figure, Caching caching) {
    if (caching == Caching::Keep) {
        // Only the first figure to be drawn learns of a change.
        if (polyline.TakeChanged()) {
            for (DisplayListCache& lists : mPolylineLists)
                lists.ReleaseCachedObject(polyline);
        }
    } else if (figure == Figure::Outline || figure == Figure::Filled) {
        GetLists(Figure::Outline).ReleaseCachedObject(polyline);
        GetLists(Figure::Filled).ReleaseCachedObject(polyline);
    } else {
        GetLists(figure).ReleaseCachedObject(polyline);
    }
}

RCPtr<LGLTexture> LGLRenderer::GetTexture(const ConstRCPtr<LBitmap>& bitmap) {
    RCPtr<LGLTexture>& texture = mTextures.GetCachedObject(bitmap);
    if (!texture || !texture->IsValid()) {
        texture = MakeRC<LGLTexture>();
        texture->SetBitmap(bitmap);
    }
    return texture;
}

void LGLRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectI& target, ResizeType resizeType) {
    constexpr std::string_view kFunction = "Orn::LGLRenderer::DrawBitmap";
    ThrowIfFailed(bitmap ? kOk : kInvalidArgument, {kFunction, kSourceFile, 1104});
    const RectI& source = bitmap->GetRect();
    const ResizeType fitting = source.Size() == target.Size() ? ResizeType::Stretch : resizeType;
    if (!IsKnownResizeType(fitting))
        Throw<std::logic_error>({kFunction, kSourceFile, 1154}, "Invalid ResizeType passed to DrawBitmap!");
    // Outside a pass another window's GL context may be current. A picture that failed to load has no pixels to make
    // a texture of, and tiles of no size would never reach the edge.
    if (!GetCurrentContext() || !bitmap->GetImage() || source.IsEmpty())
        return;

    const RCPtr<LGLTexture> texture = GetTexture(bitmap);
    SetColor(kWhite);
    switch (fitting) {
    case ResizeType::Stretch:
        texture->DrawQuad(RectF(source), RectF(target));
        break;
    case ResizeType::Tile:
        DrawTiles(*texture, source, target);
        break;
    case ResizeType::Center:
        texture->DrawQuad(RectF(source), RectF(CenterIn(target, source.Size())));
        break;
    }
}

Result LGLRenderer::DrawContextRect(const RCPtr<LRenderContextInfo>& source, const PointI& destination,
                                    const RectI& sourceRect) {
    const LGLRenderContextInfo* const offscreen = AsOffscreenGLContext(source);
    if (!offscreen)
        return kInvalidArgument;
    if (!GetCurrentContext())
        return kFailure;
    DrawContent(*offscreen, sourceRect, destination);
    return kOk;
}

Result LGLRenderer::DrawContext(const RCPtr<LRenderContextInfo>& context, const PointI& shift) {
    const LGLRenderContextInfo* const offscreen = AsOffscreenGLContext(context);
    if (!offscreen)
        return kInvalidArgument;

    const RectI bounds = offscreen->GetBounds();
    const CAutoRenderPass pass(*this, context);
    const CAutoClip clip(*this, ClipRequest::ClipRect(RectD(bounds), RectD(bounds), nullptr, ClipMode::Absolute));
    // The content replaces what lies below it, alpha included.
    glBlendFunc(GL_ONE, GL_ZERO);
    const ScopeExit blendByAlphaAgain([] { BlendByAlpha(); });
    DrawContent(*offscreen, bounds.MovedTo({bounds.x, 0}), shift);
    return kOk;
}

} // namespace Orn
