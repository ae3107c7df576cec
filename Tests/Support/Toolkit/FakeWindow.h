#pragma once

#include "Tests/Support/Graphics/GdiCanvas.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <optional>

namespace Orn::Testing {

class TestToolkitHost;

/// Stands where the operating system's window does, under a real `LRootWindow`. It paints only when told to.
/// `TestToolkitHost::OpenWindow` makes one.
class FakeWindow final : public IWindowOSServices {
public:
    FakeWindow(TestToolkitHost& host, const RCPtr<LRenderer>& renderer, const RectI& screenRect);

    /// Null once closed.
    const RCPtr<LRootWindow>& GetRootWindow() const { return mRootWindow; }
    void Close();

    /// As when the user drags the frame: the root control may insist on another size.
    void Resize(SizeI clientSize);

    /// Paints what has been invalidated, and answers that.
    LRegion Paint();
    void PaintAll();

    /// What has been painted so far. Only with `TextMetrics::GdiPlus`.
    const GdiCanvas& GetCanvas() const { return mCanvas.value(); }

    const String& GetTitle() const { return mTitle; }
    Cursor GetCursor() const { return mCursor; }

    /// Set once `EndModal` has been called.
    std::optional<int32_t> GetModalResult() const { return mModalResult; }

    Result SetTitle(const String& title) override;
    void InvalidateAll() override;
    void InvalidateRect(const RectI&) override {}
    RectI GetClientRect() const override { return RectI(mScreenRect.Size()); }
    PointI ScreenToClient(const PointI& point) const override { return point - mScreenRect.Origin(); }
    PointI ClientToScreen(const PointI& point) const override { return point + mScreenRect.Origin(); }
    void SetClientRect(const RectI& screenRect) override;
    bool Show(bool show) override { return std::exchange(mVisible, show); }
    Result Redraw() override;
    Result BringToTop() override { return kOk; }
    Result SetTopMost(bool) override { return kOk; }
    void EndModal(int32_t result) override;
    int32_t RunModalLoop() override;
    bool IsInModalLoop() const override { return mInModalLoop; }
    bool IsActive() const override;
    bool HasFocus() const override { return IsActive(); }
    Result SetFocus() override;
    Cursor SetCursor(Cursor cursor) override { return std::exchange(mCursor, cursor); }
    PointI GetCursorPosition() override;
    MouseButtons GetMouseButtonState() override;
    HWND__* GetHandle() const override { return nullptr; }
    void SetCaret(bool, const RectI&) override {}

private:
    void CreateSurface();

    TestToolkitHost& mHost;
    RectI mScreenRect;
    RCPtr<LRootWindow> mRootWindow;
    std::optional<GdiCanvas> mCanvas;
    RCPtr<LRenderContextInfo> mContext;
    String mTitle;
    Cursor mCursor;
    bool mVisible = true;
    bool mInModalLoop = false;
    std::optional<int32_t> mModalResult;
};

} // namespace Orn::Testing
