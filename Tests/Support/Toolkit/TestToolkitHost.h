#pragma once

#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "Tests/Support/Toolkit/FakeWindow.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ControlBase/Window/ToolkitHost.h"
#include "ornframework/System/GlobalHotKeyManager.h"

#include <functional>
#include <list>

namespace Orn::Testing {

/// The application, the desktop and the input devices of a test. The application's name is "Test", and the
/// framework's control classes are registered. With `TextMetrics::GdiPlus` windows draw real pixels.
class TestToolkitHost final : public ToolkitHost {
public:
    static constexpr RectI kWorkArea{0, 0, 1600, 900};
    static constexpr PointI kWindowOrigin{100, 60};
    static constexpr double kMillisecondsPerSecond = 1000;

    explicit TestToolkitHost(TextMetrics metrics = TextMetrics::Simple);
    ~TestToolkitHost();

    TestGraphicsHost& GetGraphics() { return mGraphics; }

    /// An active window of the control's size. The object stays, also when closed, for as long as the host does.
    FakeWindow& OpenWindow(const RCPtr<LControl>& control);

    /// Null while another program is in front.
    FakeWindow* GetActiveWindow() const { return mActiveWindow; }
    void Activate(FakeWindow* window);
    void OnWindowClosed(const FakeWindow& window);

    /// What the user does in a modal window. One that is still open after this and an idle pass is aborted.
    void SetModalScript(std::function<void()> script) { mModalScript = std::move(script); }
    void RunModalScript() const;

    // The state of the devices. Changing it sends no event.
    void SetPointerPosition(PointI onScreen) { mPointer = onScreen; }
    void SetButton(MouseButton button, bool down) { mButtons.Set(button, down); }
    void SetModifiers(Modifiers modifiers) { mModifiers = modifiers; }

    /// One screen, the work area's, until another screen reaches higher or lower.
    void SetDesktopHeight(int32_t height) { mDesktopHeight = height; }

    /// The passing text of the status line; empty after `RestoreStatusText`.
    const String& GetStatusText() const { return mStatusText; }

    uint32_t GetClockTime() const override { return mGraphics.GetClockTime(); }
    RCPtr<LMeasurementRenderer> GetMeasurementRenderer() override { return mGraphics.GetMeasurementRenderer(); }
    FontDescription GetDefaultFont() const override { return mGraphics.GetDefaultFont(); }
    RCPtr<LStringTable> GetStringTable() const override { return mGraphics.GetStringTable(); }
    LControlFactory& GetControlFactory() const override { return *mFactory; }
    RCPtr<LFont> GetControlFont() const override { return LFont::GetFont(GetDefaultFont()); }
    LGlobalHotKeyManager& GetHotKeyManager() const override { return *mHotKeys; }
    double GetTimeSeconds() override { return GetClockTime() / kMillisecondsPerSecond; }
    RectI GetScreenRect() const override { return kWorkArea; }
    int32_t GetDesktopHeight() const override { return mDesktopHeight; }
    PointI GetPointerPosition() const override { return mPointer; }
    MouseButtons GetMouseButtonState() const override { return mButtons; }
    KeyState GetKeyState(VirtualKey key) const override;
    Cursor GetCursorByName(std::wstring_view name) const override;
    int32_t RunModalRootWindow(const RCPtr<LControl>& control, bool modal) override;
    void SetStatusText(const String& text, bool) override { mStatusText = text; }
    void RestoreStatusText(bool) override { mStatusText.Empty(); }

private:
    TestGraphicsHost mGraphics;
    RCPtr<LRenderer> mRenderer;
    RCPtr<LControlFactory> mFactory;
    RCPtr<LGlobalHotKeyManager> mHotKeys;
    std::list<FakeWindow> mWindows;
    FakeWindow* mActiveWindow = nullptr;
    std::function<void()> mModalScript;
    PointI mPointer;
    MouseButtons mButtons;
    Modifiers mModifiers;
    int32_t mDesktopHeight = kWorkArea.height;
    String mStatusText;
};

} // namespace Orn::Testing
