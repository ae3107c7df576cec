#pragma once

#include "ornframework/Renderer/Renderer.h"

#include <vector>

namespace Orn::Testing {

/// A surface in memory that the real GDI+ renderer draws on. Transparent at first; each pass draws over the last.
/// Needs a `TestGraphicsHost`. Colours are 0xAARRGGBB.
class GdiCanvas {
public:
    /// Makes a renderer of its own unless it is given a GDI+ one.
    explicit GdiCanvas(const SizeI& size, RCPtr<LRenderer> renderer = {});

    const RCPtr<LRenderer>& GetRenderer() const { return mRenderer; }

    /// An offscreen one.
    const RCPtr<LRenderContextInfo>& GetContext() const { return mContext; }

    /// Calls `draw(LRenderer&)` inside a pass.
    template <class Action> void Draw(Action draw) {
        const CAutoRenderPass pass(*mRenderer, mContext);
        draw(*mRenderer);
    }

    void Clear(uint32_t argb = 0);

    uint32_t GetPixel(int32_t x, int32_t y) const;

    /// Row by row.
    std::vector<uint32_t> GetPixels() const;

    /// The rectangle around every pixel that differs from the background.
    RectI GetInkBounds(uint32_t background = 0) const;

    void SavePng(const String& path) const;

private:
    Gdiplus::Bitmap& GetImage() const;

    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mContext;
};

/// The rectangle around every pixel that differs from the background, in rows of that width.
RectI GetInkBounds(const std::vector<uint32_t>& pixels, int32_t width, uint32_t background);

/// A bitmap of these pixels, row by row.
RCPtr<LBitmap> MakeBitmap(const SizeI& size, const std::vector<uint32_t>& pixels);

/// GDI+'s own encoders.
enum class PictureEncoder { Png, Jpeg, Gif };

/// Writes the bitmap's own rectangle; fails the test when that does not work.
void SavePicture(const LBitmap& bitmap, const String& path, PictureEncoder encoder);
void SavePng(const LBitmap& bitmap, const String& path);

} // namespace Orn::Testing
