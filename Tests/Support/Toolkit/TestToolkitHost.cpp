#include "Tests/Support/Toolkit/TestToolkitHost.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/Controls/FrameworkControls.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn::Testing {

TestToolkitHost::TestToolkitHost(TextMetrics metrics)
    : mGraphics(metrics), mRenderer(mGraphics.GetMeasurementRenderer()), mFactory(MakeRC<LControlFactory>(L"Test")),
      mHotKeys(LGlobalHotKeyManager::Create(GetApplicationNotificationCenter()->GetPostingReceiver())) {
    RegisterFrameworkControls(*mFactory);
}

TestToolkitHost::~TestToolkitHost() {
    mActiveWindow = nullptr;
    for (auto window = mWindows.rbegin(); window != mWindows.rend(); ++window)
        window->Close();
    LNotificationCenterManager::ReleaseInstance();
}

FakeWindow& TestToolkitHost::OpenWindow(const RCPtr<LControl>& control) {
    FakeWindow& window =
        mWindows.emplace_back(*this, mRenderer, RectI(kWindowOrigin, RoundSizeToInt(control->GetSize())));
    window.GetRootWindow()->SetRootControl(control);
    return window;
}

void TestToolkitHost::Activate(FakeWindow* window) {
    FakeWindow* const previous = std::exchange(mActiveWindow, window);
    if (previous == window)
        return;
    if (const RCPtr<LRootWindow> loser = previous ? previous->GetRootWindow() : nullptr) {
        loser->CancelCapture();
        loser->OnWindowFocusLost();
    }
    if (window)
        window->GetRootWindow()->RestoreFocus();
}

void TestToolkitHost::OnWindowClosed(const FakeWindow& window) {
    if (mActiveWindow != &window)
        return;
    const auto isOpen = [](const FakeWindow& other) { return other.GetRootWindow() != nullptr; };
    const auto next = std::find_if(mWindows.rbegin(), mWindows.rend(), isOpen);
    Activate(next == mWindows.rend() ? nullptr : &*next);
}

void TestToolkitHost::RunModalScript() const {
    // A copy, since the script may set the one for a window that it opens.
    if (const std::function<void()> script = mModalScript)
        script();
}

KeyState TestToolkitHost::GetKeyState(VirtualKey key) const {
    return {.down = (key == VirtualKey::Control && mModifiers.Has(Modifier::Ctrl)) ||
                    (key == VirtualKey::Shift && mModifiers.Has(Modifier::Shift)) ||
                    (key == VirtualKey::Menu && mModifiers.Has(Modifier::Alt))};
}

Cursor TestToolkitHost::GetCursorByName(std::wstring_view name) const {
    return static_cast<Cursor>(std::hash<std::wstring_view>()(name));
}

int32_t TestToolkitHost::RunModalRootWindow(const RCPtr<LControl>& control, bool modal) {
    FakeWindow& window = OpenWindow(control);
    return modal ? window.RunModalLoop() : kOk;
}

} // namespace Orn::Testing
