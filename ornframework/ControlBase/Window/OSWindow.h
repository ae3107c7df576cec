#pragma once

#include "StandIns/Mfc/Wnd.h"
#include "ornframework/ControlBase/Window/OSWindowOwner.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Renderer/Renderer.h"

namespace Orn {

/// One window of the operating system: it turns messages into calls on its root window, and paints that.
///
/// The system's window holds a reference on this object, and so does every running handler; the object therefore
/// goes after its window, wherever that is closed. User-interface thread only.
class OSWindow final : public virtual LRefCountedObject, public CWnd, private IWindowOSServices {
public:
    /// The owner, and the toolkit's host, must outlive the window.
    explicit OSWindow(IOSWindowOwner& owner) : mOwner(owner) {}

    /// Makes the hidden window with this client area on the screen, or as near to it as keeps the frame within the
    /// work area. Its class is registered on first use; a "Runtime Error" is raised when that fails.
    bool Create(const String& className, DWORD style, const RectI& clientRect, HWND owner);

    /// Gives the window a renderer, its root window, and the timer that keeps idle passes coming.
    Result CreateRenderer(RendererKind kind);

    /// kFailure when the window has a renderer already.
    Result SetRenderer(const RCPtr<LRenderer>& renderer);

    /// Null before the window has a renderer.
    const RCPtr<LRootWindow>& GetRootWindow() const { return mRootWindow; }

    /// Gives the window the nearest size that the root control allows.
    void FitToRootControl();

    /// The window's own device context; give it back with ReleaseDC. Null without a window.
    HDC GetDC() const { return GetHandle() ? ::GetDC(GetHandle()) : nullptr; }
    void ReleaseDC(HDC context) const { ::ReleaseDC(GetHandle(), context); }

    /// The main window first writes its placement to the profile.
    bool DestroyWindow() override;

private:
    // CWnd
    bool PreCreateWindow(CREATESTRUCTW& creation) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    // IWindowOSServices
    Result SetTitle(const String& title) override;
    void InvalidateAll() override;
    void InvalidateRect(const RectI& rect) override;
    RectI GetClientRect() const override;
    PointI ScreenToClient(const PointI& point) const override;
    PointI ClientToScreen(const PointI& point) const override;
    void SetClientRect(const RectI& screenRect) override;
    bool Show(bool show) override;
    Result Redraw() override;
    Result BringToTop() override;
    Result SetTopMost(bool topMost) override;
    void EndModal(int32_t result) override;
    int32_t RunModalLoop() override;
    bool IsInModalLoop() const override { return mInModalLoop; }
    bool IsActive() const override;
    bool HasFocus() const override;
    Result SetFocus() override;
    Cursor SetCursor(Cursor cursor) override;
    PointI GetCursorPosition() override;
    MouseButtons GetMouseButtonState() override;
    HWND GetHandle() const override { return GetSafeHwnd(); }
    /// Controls draw their own caret.
    void SetCaret(bool, const RectI&) override {}

    /// Each answers nothing when the message needs its default processing.
    std::optional<LRESULT> HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleApplicationMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandleKeyboardMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> HandlePointerMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The window
    static void RegisterWindowClass(const wchar_t* name);
    bool IsMainWindow() const;
    RectI GetWindowRect() const;
    void OnPaint();
    void OnSize(WPARAM kind, const SizeI& size);
    void LayoutRootWindow(RECT& windowRect);
    void CheckOnScreen();
    void OnCloseCommand();
    void OnCopyData(const COPYDATASTRUCT* record);
    void SavePlacement() const;

    // The modal loop
    bool PumpModalMessages(HWND owner);
    bool KickIdle(HWND owner, int idleCount);

    // Input
    void DispatchKeyMessage(UINT message, WPARAM virtualKey, LPARAM keyData);
    void OnChar(wchar_t character, LPARAM keyData);
    void DispatchKey(const KeyCode& key);
    void OnButtonDown(ButtonEvent event, MouseButton button, const PointI& point, Modifiers modifiers);
    void OnButtonUp(MouseButton button, const PointI& point, Modifiers modifiers);
    void OnMouseMove(const PointI& point, Modifiers modifiers);
    void OnWheel(WPARAM wParam, const PointI& screenPoint, bool horizontal);
    void OnCaptureLost();
    void TakeCapture();
    void DropCapture();
    bool IsWindowAt(const PointI& point) const;
    bool IsOnFrame(const PointI& point) const;

    struct PointerState {
        /// In client coordinates, as of the last message.
        PointI position;
        MouseButtons buttons;
        /// Whether a button went down since the capture was last lost.
        bool wasPressed = false;
        bool hasCapture = false;
        /// Wheel units that have not added up to a step yet.
        int32_t verticalWheel = 0;
        int32_t horizontalWheel = 0;
    };

    IOSWindowOwner& mOwner;
    RCPtr<OSWindow> mHeldByWindow;
    RCPtr<LRootWindow> mRootWindow;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LRenderContextInfo> mRenderContext;
    PointerState mPointer;
    bool mInModalLoop = false;
    bool mWasOffScreen = false;
};

} // namespace Orn
