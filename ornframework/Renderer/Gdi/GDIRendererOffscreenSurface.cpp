#include "ornframework/Renderer/Gdi/GDIRendererOffscreenSurface.h"

#include "ornframework/Utilities/Graphics/GdiPlus.h"

#include <algorithm>

namespace Orn {

RCPtr<LGDIRendererOffscreenSurface> LGDIRendererOffscreenSurface::Create(const SizeI& size, WindowHandle window) {
    auto surface = MakeRC<LGDIRendererOffscreenSurface>(window);
    surface->SetSize(size);
    return surface;
}

LGDIRendererOffscreenSurface::LGDIRendererOffscreenSurface(WindowHandle window) : mWindow(window) {}

LGDIRendererOffscreenSurface::~LGDIRendererOffscreenSurface() = default;

Result LGDIRendererOffscreenSurface::SetSize(const SizeI& size) {
    mGraphics.reset();
    mBitmap.reset();

    Gdiplus::Graphics windowGraphics(mWindow);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(std::max(size.width, 1), std::max(size.height, 1), &windowGraphics);
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
        mBitmap = std::move(bitmap);
        mGraphics = std::make_unique<Gdiplus::Graphics>(mBitmap.get());
    }
    return kOk;
}

SizeI LGDIRendererOffscreenSurface::GetSize() const {
    return mBitmap ? GetImageSize(*mBitmap) : SizeI();
}

Result LGDIRendererOffscreenSurface::DrawTo(Gdiplus::Graphics& target, const PointI& destination,
                                            const RectI& rect) const {
    const Gdiplus::Status status = target.DrawImage(mBitmap.get(), destination.x, destination.y, rect.x, rect.y,
                                                    rect.width, rect.height, Gdiplus::UnitPixel);
    return status == Gdiplus::Ok ? kOk : kFailure;
}

} // namespace Orn
