#include "ornframework/Renderer/Gdi/BitmapFitting.h"

#include "ornframework/Utilities/Graphics/GdiPlus.h"

namespace Orn {
namespace {

/// From this many tiles in a row or a column, one fill with a texture brush is faster than a copy for each.
constexpr float kTextureBrushTiles = 3;

void DrawInto(Gdiplus::Graphics& graphics, const LBitmap& bitmap, const RectF& target) {
    const RectF source(bitmap.GetRect());
    graphics.DrawImage(bitmap.GetImage(), ToGdiPlus(target), source.x, source.y, source.width, source.height,
                       Gdiplus::UnitPixel);
}

void Tile(Gdiplus::Graphics& graphics, const LBitmap& bitmap, const SizeF& box) {
    const SizeF tile(bitmap.GetSize());
    if (box.width >= tile.width * kTextureBrushTiles || box.height >= tile.height * kTextureBrushTiles) {
        const Gdiplus::TextureBrush brush(bitmap.GetImage(), ToGdiPlus(RectF(bitmap.GetRect())));
        graphics.FillRectangle(&brush, ToGdiPlus(RectF(box)));
        return;
    }
    for (int column = 0; static_cast<float>(column) * tile.width < box.width; ++column) {
        for (int row = 0; static_cast<float>(row) * tile.height < box.height; ++row)
            DrawInto(graphics, bitmap, {PointF(column * tile.width, row * tile.height), tile});
    }
}

void Center(Gdiplus::Graphics& graphics, const LBitmap& bitmap, const SizeF& box) {
    const SizeF size(bitmap.GetSize());
    const SizeF slack = box - size;
    DrawInto(graphics, bitmap, {PointF(slack.width, slack.height) / 2, size});
}

} // namespace

void FitBitmap(const LBitmap& bitmap, ResizeType resizeType, Gdiplus::Bitmap& target) {
    Gdiplus::Graphics graphics(&target);
    const SizeF box(GetImageSize(target));
    switch (resizeType) {
    case ResizeType::Stretch:
        DrawInto(graphics, bitmap, RectF(box));
        break;
    case ResizeType::Tile:
        Tile(graphics, bitmap, box);
        break;
    case ResizeType::Center:
        Center(graphics, bitmap, box);
        break;
    }
}

} // namespace Orn
