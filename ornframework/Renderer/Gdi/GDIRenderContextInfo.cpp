#include "ornframework/Renderer/Gdi/GDIRenderContextInfo.h"

#include "ornframework/Utilities/Graphics/GdiPlus.h"

#include <utility>

namespace Orn {

LGDIRenderContextInfo::LGDIRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target)
    : LRenderContextInfo(bounds, window, target), mSurface(LGDIRendererOffscreenSurface::Create(bounds.Size(), window)),
      mSecondSurface(LGDIRendererOffscreenSurface::Create(bounds.Size(), window)) {}

void LGDIRenderContextInfo::SwapSurfaces() {
    std::swap(mSurface, mSecondSurface);
}

void LGDIRenderContextInfo::BeginFrame() {
    const SizeI size = GetBounds().Size();
    if (mSurface->GetSize() == size && !IsWhollyDirty())
        return;
    mSurface->SetSize(size);
    mSecondSurface->SetSize(size);
}

void LGDIRenderContextInfo::Present() {
    if (Gdiplus::Graphics* const graphics = GetGraphics())
        graphics->Flush(Gdiplus::FlushIntentionSync);

    // To GDI+ a null window is the whole screen.
    if (IsOffscreen() || !GetWindow())
        return;

    Gdiplus::Graphics windowGraphics(GetWindow());
    for (const EdgeRect& edges : GetDirtyRegion()) {
        const RectI rect = edges.ToRect();
        mSurface->DrawTo(windowGraphics, rect.Origin(), rect);
    }
}

} // namespace Orn
