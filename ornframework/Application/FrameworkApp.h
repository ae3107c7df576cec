#pragma once

#include "ornframework/Application/ApplicationInfo.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/OSWindowOwner.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/Renderer/Renderer.h"
#include "ornframework/Utilities/Text/StringTable.h"

namespace Orn {

class IStatusLine;

/// Whether this answer of the start-up hook asks the program to run without a main window.
bool MeansNoMainWindow(Result startupResult);

/// The one application object of a process: it owns what the windows share, makes the windows, and ends the program
/// on request. A program derives its own class from `LApplicationBase` and overrides the two hooks.
/// User-interface thread only.
class LFrameworkApp : public LNotificationClient, public ToolkitHost, private IOSWindowOwner {
public:
    /// The factory has loaded the documents. GDI+ must run for as long as the object lives.
    LFrameworkApp(ApplicationInfo info, RCPtr<LControlFactory> factory);
    ~LFrameworkApp() override;

    // Life cycle

    /// Runs the start-up hook, shows the main window with the skin's "mainControl", and runs one idle pass.
    /// Raises a "Failed Result" exception when a step fails.
    void Start();

    /// Closes every window and ends the message loop. Posting kNidAppExitReq leads here.
    void Exit();
    bool IsExiting() const { return mExiting; }

    /// Closes what is still open and runs the shutdown hook. Due after every Start, even one that failed.
    void Stop();

    // Skin

    /// Makes a skin set the current one and rebuilds every window from it. kInvalidArgument for an unknown index.
    Result SetSkin(int32_t index);

    LControlFactory& GetControlFactory() const override { return *mFactory; }
    RCPtr<LFont> GetControlFont() const override { return mControlFont; }

    /// The application's texts, and the framework's where it has none of its own. Never null.
    RCPtr<LStringTable> GetStringTable() const override { return mStrings; }

    // Windows

    virtual RendererKind GetRendererKind() const { return RendererKind::GdiPlus; }
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override;
    int32_t RunModalRootWindow(const RCPtr<LControl>& control, bool modal) override;

    /// Does nothing once the application is exiting.
    bool ProcessIdle(bool dispatchIdle) override;

    void SetStatusText(const String& text, bool processNow) override;
    void RestoreStatusText(bool processNow) override;

    // Input, time and the desktop

    LGlobalHotKeyManager& GetHotKeyManager() const override { return *mHotKeys; }
    uint32_t GetClockTime() const override;
    double GetTimeSeconds() override;
    FontDescription GetDefaultFont() const override;
    RectI GetScreenRect() const override;
    int32_t GetDesktopHeight() const override;
    PointI GetPointerPosition() const override;
    MouseButtons GetMouseButtonState() const override;
    KeyState GetKeyState(VirtualKey key) const override;
    Cursor GetCursorByName(std::wstring_view name) const override;

    const String& GetUniqueName() const override { return mInfo.uniqueName; }

protected:
    /// Runs before any control exists. An override calls this first, then registers its control classes.
    virtual Result RunApplicationStartup();

    /// Runs after the last window has gone. An override stops its own threads, then calls this.
    virtual void RunApplicationShutdown();

    /// The command line of a second instance, which has ended.
    void OnCommandLine(const String& /*commandLine*/) override {}

    intptr_t OnPowerBroadcast(uintptr_t /*event*/, intptr_t /*data*/) override { return 1; }

private:
    enum class WindowKind { Main, Other };

    void BindGlobalHotKeys();
    void SelectInitialSkin();
    void UpdateControlFont();
    Result OnExitRequest();

    void ShowMainWindow();
    RCPtr<LRootWindow> CreateRootWindow(const RCPtr<LControl>& control, WindowKind kind);
    void CloseOtherWindows();
    void OnWindowClosed(const RCPtr<LRootWindow>& window) override;
    IStatusLine* FindStatusLine() const;

    const ApplicationInfo mInfo;
    const RCPtr<LControlFactory> mFactory;
    const RCPtr<LStringTable> mStrings;
    const RCPtr<LGlobalHotKeyManager> mHotKeys;
    RCPtr<LFont> mControlFont;
    /// Measures text while there is no window.
    RCPtr<LRenderer> mSpareRenderer;
    RCPtr<LRootWindow> mMainWindow;

    uint32_t mLastClockTime;
    double mSeconds = 0;
    bool mHasFineTimer = false;
    bool mExiting = false;
    LNotificationHandler<LFrameworkApp> mHandler{*this};
};

} // namespace Orn
