#pragma once

#include "ornframework/ControlBase/Control/MouseButtons.h"
#include "ornframework/ControlBase/Window/Cursor.h"
#include "ornframework/Notification/NotificationId.h"
#include "ornframework/ObjectBase/ScopeExit.h"
#include "ornframework/Renderer/GraphicsHost.h"
#include "ornframework/System/KeyCode.h"
#include "ornframework/Utilities/Geometry/Rect.h"

#include <vector>

namespace Orn {

class LClipboard;
class LControl;
class LControlFactory;
class LGlobalHotKeyManager;
class LRootWindow;

/// Posted to the application's notification centre to end the program. No parameter.
inline constexpr NotificationId kNidAppExitReq{L"NID_APP_EXIT_REQ"};

struct KeyState {
    bool down = false;
    bool toggled = false;
};

/// All that the toolkit and the controls need of the application. An object of this class is the toolkit's host,
/// and the graphics host, for as long as it lives. User-interface thread only.
class ToolkitHost : public IGraphicsHost {
public:
    ToolkitHost(const ToolkitHost&) = delete;
    ToolkitHost& operator=(const ToolkitHost&) = delete;

    // Skin

    virtual LControlFactory& GetControlFactory() const = 0;

    /// The font of a control that inherits none.
    virtual RCPtr<LFont> GetControlFont() const = 0;

    // Input and time

    /// Gets the keys that no control and no window has a use for.
    virtual LGlobalHotKeyManager& GetHotKeyManager() const = 0;

    /// Seconds since some moment in the past. Unlike the millisecond clock it does not wrap.
    virtual double GetTimeSeconds() = 0;

    /// The desktop's work area.
    virtual RectI GetScreenRect() const = 0;

    /// Of the rectangle around all the screens: no window shows more of itself at once, on whichever screen it lies.
    virtual int32_t GetDesktopHeight() const = 0;

    /// In screen coordinates.
    virtual PointI GetPointerPosition() const = 0;

    virtual MouseButtons GetMouseButtonState() const = 0;
    virtual KeyState GetKeyState(VirtualKey key) const = 0;

    /// None for an unknown name.
    virtual Cursor GetCursorByName(std::wstring_view name) const = 0;

    /// Takes edit requests only once the application has initialised it.
    LClipboard& GetClipboard() const { return *mClipboard; }

    // Windows

    /// Shows a top-level control in a window of its own. A modal one runs until it ends and answers its result, or
    /// -1 when the application quits first; any other answers kOk at once. kFailure when no window can be made.
    virtual int32_t RunModalRootWindow(const RCPtr<LControl>& control, bool modal) = 0;

    /// Oldest first; the first is the main window.
    const std::vector<RCPtr<LRootWindow>>& GetRootWindows() const { return mRootWindows; }
    void AddRootWindow(const RCPtr<LRootWindow>& window);
    void RemoveRootWindow(const RCPtr<LRootWindow>& window);

    /// Each is null when there is no such window.
    RCPtr<LRootWindow> GetMainRootWindow() const;
    RCPtr<LRootWindow> GetActiveRootWindow() const;

    /// One idle pass: drains every notification centre, then every root window from the last to the first. With
    /// `dispatchIdle` each of them also raises "NID_IDLE". True when work is left.
    virtual bool ProcessIdle(bool dispatchIdle);

    /// For a message loop that has nothing to do; it counts its calls from 0. True asks for one more.
    bool OnLoopIdle(int idleCount);

    // Status line

    /// Shows a passing text in the main window's status bar: at once with `processNow`, else at the next idle pass.
    virtual void SetStatusText(const String& text, bool processNow) = 0;

    /// Shows the status bar's stored text again.
    virtual void RestoreStatusText(bool processNow) = 0;

protected:
    ToolkitHost();
    ~ToolkitHost();

private:
    ScopedGraphicsHost mGraphicsHost{*this};
    ScopedValue<ToolkitHost*> mCurrentHost;
    const RCPtr<LClipboard> mClipboard;
    std::vector<RCPtr<LRootWindow>> mRootWindows;
};

/// The newest host alive. Raises a "Logic Error" when there is none.
ToolkitHost& GetToolkitHost();

} // namespace Orn
