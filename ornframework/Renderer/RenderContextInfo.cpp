#include "ornframework/Renderer/RenderContextInfo.h"

#include "ornframework/System/Win32.h"

namespace Orn {

LRenderContextInfo::LRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target)
    : mWindow(window), mTarget(target), mBounds(bounds), mDeviceContext(window ? GetDC(window) : nullptr) {}

LRenderContextInfo::~LRenderContextInfo() {
    if (mDeviceContext)
        ReleaseDC(mWindow, mDeviceContext);
}

bool LRenderContextInfo::IsWhollyDirty() const {
    return mDirtyRegion.GetRectCount() == 1 && mDirtyRegion.begin()->ToRect() == mBounds;
}

} // namespace Orn
