#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"
#include "ornframework/Renderer/RenderState.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Geometry/Region.h"

#include <vector>

struct HDC__;
struct HWND__;

namespace Orn {

/// HWND and HDC.
using WindowHandle = HWND__*;
using DeviceContextHandle = HDC__*;

enum class RenderTarget {
    Window,
    Offscreen, ///< Never shown by itself: a source for `DrawContextRect`.
};

/// What a renderer draws into. Each back end makes its own kind, in `InitRenderContextInfo`. UI thread only.
class LRenderContextInfo : public virtual LRefCountedObject {
public:
    LRenderContextInfo(const LRenderContextInfo&) = delete;
    LRenderContextInfo& operator=(const LRenderContextInfo&) = delete;
    ~LRenderContextInfo() override;

    /// The largest surface that the back end supports.
    virtual SizeI GetMaxSurfaceSize() const = 0;

    /// Both null without a window.
    WindowHandle GetWindow() const { return mWindow; }
    DeviceContextHandle GetDeviceContext() const { return mDeviceContext; }

    bool IsOffscreen() const { return mTarget == RenderTarget::Offscreen; }

    /// What the next frame brings to the screen. The window fills and empties it.
    LRegion& GetDirtyRegion() { return mDirtyRegion; }
    const LRegion& GetDirtyRegion() const { return mDirtyRegion; }

    /// Whether the dirty region is one rectangle that equals the bounds.
    bool IsWhollyDirty() const;

    /// The surface takes a new size when the next frame starts.
    const RectI& GetBounds() const { return mBounds; }
    void SetBounds(const RectI& bounds) { mBounds = bounds; }

    RenderState& GetRenderState() { return mState; }
    const RenderState& GetRenderState() const { return mState; }

    /// The most recently saved one is the last.
    std::vector<RenderState>& GetSavedStates() { return mSavedStates; }

protected:
    LRenderContextInfo(const RectI& bounds, WindowHandle window, RenderTarget target);

private:
    WindowHandle mWindow;
    RenderTarget mTarget;
    LRegion mDirtyRegion;
    RectI mBounds;
    RenderState mState;
    std::vector<RenderState> mSavedStates;
    DeviceContextHandle mDeviceContext;
};

} // namespace Orn
