#pragma once

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Toolkit/NotificationLog.h"
#include "ornframework/Application/FrameworkApp.h"
#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/RootWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace Orn::Testing {

/// Shows a skin's "mainControl" in a real window of the real application, and sends it input through the system.
/// Fails a test that leaves a counted object alive once the window has closed.
///
/// Points are in the client area of the active window. Whatever sends input returns when that has been handled and
/// painted; when it opens a modal window, that is after the window has closed, so plan ahead with `Later`.
class RealWindowFixture : public testing::Test {
protected:
    explicit RealWindowFixture(RendererKind rendererKind = RendererKind::GdiPlus);
    ~RealWindowFixture() override;

    // Showing. Once a test.

    /// For loading documents and registering classes beforehand. Its application is named "Test".
    LControlFactory& GetFactory() const { return *mFactory; }

    /// From what the factory has loaded.
    void Show();
    void ShowSkin(std::string_view skins, std::string_view stringTables = {});
    void ShowFolder(const String& folder);

    LFrameworkApp& GetApp() const { return *mApp; }

    /// The active window, else the main one; null when all have closed.
    RCPtr<LRootWindow> GetWindow() const;
    WindowHandle GetHandle() const;

    /// By names from the root control of `GetWindow` down, such as "list/vBar". Raises when there is no such T.
    template <class T = LControl> RCPtr<T> Find(const String& path) const {
        return RCPtr<T>(&dynamic_cast<T&>(FindControl(path)));
    }

    static PointI CenterOf(const RCPtr<LControl>& control);

    // Input

    void MovePointer(const PointI& point);
    void PressButton(MouseButton button = MouseButton::Left);
    void ReleaseButton(MouseButton button = MouseButton::Left);

    /// Two quick clicks in one place are a double click.
    void Click(const PointI& point, MouseButton button = MouseButton::Left);
    void Click(const RCPtr<LControl>& control, MouseButton button = MouseButton::Left);

    /// A step is 120 units, positive upwards or to the right.
    void TurnWheel(int32_t units, Axis axis = Axis::Y);

    /// Down and up, with Ctrl, Shift and Alt around them as asked. For a letter's key, cast the capital.
    void PressKey(VirtualKey key, Modifiers modifiers = {});
    void Type(std::wstring_view text);

    /// As the user would by the frame, so within the root control's limits.
    void Resize(const SizeI& clientSize);

    // Time

    /// Handles what messages there are, with the idle passes and the painting that follow.
    void Settle();

    /// Settles again and again. False when the condition has not come true within kPatienceMs.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);

    /// Runs the action once, from inside the loop of the next modal window, when that shows.
    void Later(std::function<void()> action);

    /// Whether the application has asked its message loop to end.
    bool HasQuit() const { return mHasQuit; }

    // What the screen shows of the client area

    /// 0xAARRGGBB, opaque.
    uint32_t GetPixel(const PointI& point) const;

    /// Row by row.
    std::vector<uint32_t> GetPixels() const;

    /// As "<name>.png" beside the test program, whatever the working folder.
    void SaveScreenshot(const String& name) const;

private:
    LControl& FindControl(const String& path) const;
    void SendButton(MouseButton button, bool down);

    LeakCheck mLeakCheck;
    RendererKind mRendererKind;
    RCPtr<LControlFactory> mFactory;
    RCPtr<LFrameworkApp> mApp;
    NotificationLog mLaterActions;
    bool mHasQuit = false;
};

} // namespace Orn::Testing
