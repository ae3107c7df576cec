#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Renderer/RenderContextInfo.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <memory>

namespace Gdiplus {
class Bitmap;
class Graphics;
} // namespace Gdiplus

namespace Orn {

/// A bitmap in a window's pixel format, and the means to draw on it.
class LGDIRendererOffscreenSurface : public virtual LRefCountedObject {
public:
    /// Without a window the format is the screen's.
    static RCPtr<LGDIRendererOffscreenSurface> Create(const SizeI& size, WindowHandle window);

    explicit LGDIRendererOffscreenSurface(WindowHandle window);
    ~LGDIRendererOffscreenSurface() override;

    /// Starts over with a transparent bitmap of at least 1 by 1, or with none when GDI+ cannot make it.
    Result SetSize(const SizeI& size);

    /// 0 by 0, and both null, without a bitmap.
    SizeI GetSize() const;
    Gdiplus::Graphics* GetGraphics() const { return mGraphics.get(); }
    Gdiplus::Bitmap* GetBitmap() const { return mBitmap.get(); }

    /// Draws a part of the bitmap, unscaled. kFailure when GDI+ does not.
    Result DrawTo(Gdiplus::Graphics& target, const PointI& destination, const RectI& rect) const;

private:
    WindowHandle mWindow;
    std::unique_ptr<Gdiplus::Bitmap> mBitmap;
    std::unique_ptr<Gdiplus::Graphics> mGraphics;
};

} // namespace Orn
