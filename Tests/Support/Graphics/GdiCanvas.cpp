#include "Tests/Support/Graphics/GdiCanvas.h"

#include "ornframework/Renderer/Gdi/GDIRenderContextInfo.h"
#include "ornframework/Utilities/Graphics/GdiPlus.h"
#include "ornframework/Utilities/Graphics/PixelLock.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

/// GDI+'s encoders differ only in the low byte of the first part of their class ids.
constexpr CLSID kEncoderBase = {0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

CLSID GetEncoderId(PictureEncoder encoder) {
    constexpr unsigned long kJpeg = 0x01;
    constexpr unsigned long kGif = 0x02;
    constexpr unsigned long kPng = 0x06;
    CLSID id = kEncoderBase;
    id.Data1 |= encoder == PictureEncoder::Jpeg ? kJpeg : encoder == PictureEncoder::Gif ? kGif : kPng;
    return id;
}

} // namespace

GdiCanvas::GdiCanvas(const SizeI& size, RCPtr<LRenderer> renderer)
    : mRenderer(renderer ? std::move(renderer) : LRenderer::Create(RendererKind::GdiPlus, {}, nullptr)) {
    mRenderer->InitRenderContextInfo(RectI(size), nullptr, RenderTarget::Offscreen, mContext);
}

void GdiCanvas::Clear(uint32_t argb) {
    Draw([&](LRenderer& renderer) {
        renderer.FillRect(mContext->GetBounds(), Color::FromARGB(argb), BlendMode::Replace);
    });
}

uint32_t GdiCanvas::GetPixel(int32_t x, int32_t y) const {
    Gdiplus::Color pixel;
    EXPECT_EQ(GetImage().GetPixel(x, y, &pixel), Gdiplus::Ok) << "No pixel at " << x << ", " << y;
    return pixel.GetValue();
}

std::vector<uint32_t> GdiCanvas::GetPixels() const {
    const PixelLock lock(&GetImage(), RectI(GetImageSize(GetImage())), PixelAccess::Read);
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < lock.GetHeight(); ++y)
        std::ranges::copy(lock.GetRow(y), std::back_inserter(pixels));
    return pixels;
}

RectI GdiCanvas::GetInkBounds(uint32_t background) const {
    return Testing::GetInkBounds(GetPixels(), GetImageSize(GetImage()).width, background);
}

void GdiCanvas::SavePng(const String& path) const {
    Testing::SavePng(*MakeBitmap(GetImageSize(GetImage()), GetPixels()), path);
}

Gdiplus::Bitmap& GdiCanvas::GetImage() const {
    return *dynamic_cast<LGDIRenderContextInfo&>(*mContext).GetSurface()->GetBitmap();
}

RectI GetInkBounds(const std::vector<uint32_t>& pixels, int32_t width, uint32_t background) {
    RectI bounds;
    for (int32_t i = 0; i < std::ssize(pixels); ++i) {
        if (pixels[i] != background)
            bounds = bounds.Union({i % width, i / width, 1, 1});
    }
    return bounds;
}

RCPtr<LBitmap> MakeBitmap(const SizeI& size, const std::vector<uint32_t>& pixels) {
    RCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap(size, {});
    const PixelLock lock(bitmap->GetImage(), bitmap->GetRect(), PixelAccess::Write);
    size_t next = 0;
    for (int32_t y = 0; y < lock.GetHeight(); ++y)
        std::ranges::generate(lock.GetRow(y), [&] { return pixels.at(next++); });
    return bitmap;
}

void SavePicture(const LBitmap& bitmap, const String& path, PictureEncoder encoder) {
    const RCPtr<LBitmap> copy = bitmap.Clone();
    ASSERT_NE(copy->GetImage(), nullptr);
    const CLSID id = GetEncoderId(encoder);
    EXPECT_EQ(copy->GetImage()->Save(path.GetText(), &id, nullptr), Gdiplus::Ok) << path;
}

void SavePng(const LBitmap& bitmap, const String& path) {
    SavePicture(bitmap, path, PictureEncoder::Png);
}

} // namespace Orn::Testing
