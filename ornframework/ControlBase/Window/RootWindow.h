#pragma once

#include "ornframework/ControlBase/Control/MouseButtons.h"
#include "ornframework/ControlBase/Window/WindowOSServices.h"
#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/Notification/NotificationQueue.h"
#include "ornframework/System/KeyParam.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Utilities/Geometry/Region.h"

#include <array>
#include <optional>

namespace Orn {

class LControl;
class LGlobalHotKeyManager;
class LRenderer;

/// String-table entries whose keys start with this bind the hot keys of a window or of the application.
inline constexpr const wchar_t* kGlobalHotKeyPrefix = L"GHK";

enum class ButtonEvent { Down, Up, DoubleClick };

/// Stands between one window of the operating system and one tree of controls: it paints the tree, routes input to
/// it, and records hover, capture and focus. Its distributor raises "NID_IDLE" once an idle period, and whatever is
/// posted to its queue or bound to one of its hot keys.
///
/// User-interface thread only, except where an operation says otherwise. Points and rectangles are in the window's
/// client coordinates. Once the system's window is gone, operations that need it do nothing.
class LRootWindow : public LNotificationDistributor, public LNotificationQueue {
public:
    /// The services must stay valid until DetachOSServices.
    static RCPtr<LRootWindow> Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services);

    ~LRootWindow() override;
    Result ReleaseInternalReferences() override;

    const RCPtr<LRenderer>& GetRenderer() const { return mRenderer; }
    LGlobalHotKeyManager& GetHotKeyManager() const { return *mHotKeys; }

    // The system's window

    /// Null once detached.
    IWindowOSServices* GetOSServices() const { return mServices; }
    void DetachOSServices() { mServices = nullptr; }

    bool IsActive() const { return mServices && mServices->IsActive(); }
    Result SetTitle(const String& title);

    /// The client area on the screen; without a window, where it was last seen.
    RectI GetScreenRect();

    /// Moves the client area to this rectangle of the screen.
    void SetWindowRect(const RectI& screenRect);

    /// Sizes the client area and leaves it where it is.
    void SetClientSize(const SizeI& size) { SetWindowRect(GetScreenRect().WithSize(size)); }

    /// The modal loop ends, or the window closes, at the end of the next idle pass. kFailure without a window.
    Result EndModalLoop(int32_t result);

    /// The user asks to close the window: a dialog is cancelled, any other window ends with 0.
    void RequestClose();

    // The control tree

    const RCPtr<LControl>& GetRootControl() const { return mRootControl; }

    /// Makes the control fill the window and binds the hot keys of its string table. Null for none.
    void SetRootControl(const RCPtr<LControl>& control);

    /// Installs a new top-level control of the current skin; none for an empty or unknown name.
    void CreateRootControl(const String& skinName);

    /// Turns a wanted client size into the nearest that the root control allows. True when that differs.
    bool UpdateLayout(SizeI& clientSize);

    /// Lays the tree out again after the client area took this size.
    void ResizeRootControl(const SizeI& clientSize);

    // Painting

    /// Any thread, provided that the window does not close meanwhile.
    void Invalidate(const RectI& rect);

    /// The next TakeDirtyRegion gives the whole client area.
    void MarkWholeWindowDirty() { mWholeWindowDirty = true; }

    /// Replaces `region` by all that was invalidated since the last call.
    void TakeDirtyRegion(LRegion& region);

    /// Draws the tree within the region, between the renderer's RenderStart and RenderFinish.
    void Paint(const LRegion& region);

    /// Repaints the window before it returns.
    Result Redraw();

    // Pointer. Input is ignored while the window is not active.

    void DispatchMouseButton(ButtonEvent event, MouseButton button, Modifiers modifiers, const PointI& point,
                             uint32_t pointerIndex = 0);
    void DispatchMouseMove(const PointI& point, Modifiers modifiers, uint32_t pointerIndex = 0);
    void DispatchMouseWheel(const PointI& point, Modifiers modifiers, WheelDirection direction);

    /// Lets hover and pointer shape follow a change under a pointer that has not moved.
    void RedispatchPointer();

    /// The deepest control under the point, or null. `localPoint` receives the point in that control's coordinates.
    virtual RCPtr<LControl> ControlAtPoint(const PointI& point, PointI& localPoint, bool updateHover);

    const RCPtr<LControl>& GetHoverControl() const { return mHoverControl; }

    /// Also moves the tool tip. While a control has the capture, any other counts as null.
    void SetHoverControl(RCPtr<LControl> control);

    /// The control itself, or the nearest ancestor that it leaves its tool tip to.
    static RCPtr<LControl> GetToolTipOwner(const RCPtr<LControl>& control);

    const RCPtr<LControl>& GetCaptureControl() const { return mCaptureControl; }

    /// The control gets all pointer input. The one that had the capture loses it first, even when it is the same.
    Result SetCapture(const RCPtr<LControl>& control);

    /// Tells the capture control that it has lost the capture; it answers with ReleaseCapture.
    void CancelCapture();
    Result ReleaseCapture();

    /// None stands for the arrow. Answers the shape that was set before.
    Cursor SetCursor(Cursor cursor);

    PointI GetCursorPosition() const;
    MouseButtons GetMouseButtonState() const;

    /// The buttons of one pointer whose press was dispatched and whose release was not.
    MouseButtons GetPressedButtons(uint32_t pointerIndex) const;

    /// Ctrl, Shift and Alt, without their sides.
    static Modifiers GetModifierState();

    // Keyboard and focus

    /// To the focused control; without one the key is dropped.
    void DispatchKey(const RCPtr<LKeyParam>& key);

    /// Any thread. The next idle pass dispatches the key.
    void QueueKey(const RCPtr<LKeyParam>& key);

    /// The window's share of an idle pass: queued keys, queued notifications, a pending end of the modal loop.
    /// True when notifications are left.
    bool ProcessKeyQueue(bool dispatchIdle);

    const RCPtr<LControl>& GetFocusedControl() const { return mFocusedControl; }

    /// These two only keep the record; the controls' focus code calls them.
    void SetFocusedControl(const RCPtr<LControl>& control);
    void OnFocusLost();

    /// The window has got, or has lost, the keyboard focus.
    void RestoreFocus();
    void OnWindowFocusLost();

    /// A Tab has reached the top of the tree: wraps round in this window, or moves on to the next one.
    void CycleFocus(const RCPtr<LKeyParam>& key);

    /// Only a control that has the focus can show the caret.
    void SetCaret(bool show, const RCPtr<LControl>& control, const RectI& caret = {});

private:
    static constexpr uint32_t kPointerCount = 10;
    /// What the screen rect answers until an operating-system window gives it one.
    static constexpr RectI kRectBeforeAnyWindow{0, 0, 1024, 768};

    LRootWindow(const RCPtr<LRenderer>& renderer, IWindowOSServices* services);

    void RemoveRootControl();
    void InstallRootControl(const RCPtr<LControl>& control);
    RectI GetClientRect() const;

    RCPtr<LControl> FindPointerTarget(const PointI& point, PointI& localPoint);
    void SetToolTipControl(const RCPtr<LControl>& owner);
    void HideToolTip();

    RCPtr<LRenderer> mRenderer;
    IWindowOSServices* mServices;
    RectI mLastScreenRect = kRectBeforeAnyWindow;
    RCPtr<LControl> mRootControl;
    RCPtr<LGlobalHotKeyManager> mHotKeys;
    std::optional<int32_t> mPendingModalResult;

    Mutex mDirtyLock;
    LRegion mDirtyRegion;
    bool mWholeWindowDirty = false;

    RCPtr<LControl> mHoverControl;
    RCPtr<LControl> mToolTipControl;
    RCPtr<LControl> mCaptureControl;
    MouseButtons mDoubleClickButtons;
    std::array<MouseButtons, kPointerCount> mPressedButtons;

    RCPtr<LControl> mFocusedControl;
    RCPtr<LControl> mRememberedFocus;
    Mutex mKeyQueueLock;
    RCPtrQueue<LKeyParam, 256> mKeyQueue{&mKeyQueueLock};
};

} // namespace Orn
