#include "ornframework/Application/FrameworkApp.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/OSWindow.h"
#include "ornframework/ControlBase/Window/WindowContent.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/Utilities/Geometry/Rounding.h"

namespace Orn {
namespace {

constexpr const wchar_t* kMainControlName = L"mainControl";
constexpr const wchar_t* kStatusBarName = L"statusBar";
constexpr const wchar_t* kOtherWindowClass = L"OrnFrameworkWindow";

constexpr DWORD kMainWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kOtherWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

HWND GetHandleOf(const RCPtr<LRootWindow>& window) {
    return window && window->GetOSServices() ? window->GetOSServices()->GetHandle() : nullptr;
}

/// The icon resource numbered 1, if the program has one.
void SetProgramIcon(HWND window) {
    if (const HICON icon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(1)))
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

} // namespace

void LFrameworkApp::ShowMainWindow() {
    const RCPtr<LControl> control = mFactory->CreateControlByName(kMainControlName, nullptr);
    // The line number is the text's own, not a place in this file.
    ThrowIfFailed(CreateRootWindow(control, WindowKind::Main) ? kOk : kFailure,
                  {"Orn::LFrameworkApp::ShowMainWindow", R"(Application\FrameworkApp)", 35});
    if (!mExiting) {
        SetProgramIcon(GetHandleOf(mMainWindow));
        mMainWindow->GetOSServices()->Show(true);
    }
    AfxRethrowHandlerException();
}

int32_t LFrameworkApp::RunModalRootWindow(const RCPtr<LControl>& control, bool modal) {
    // Nothing could end the loop, since idle processing has stopped.
    if (mExiting && modal)
        return kModalAborted;
    const RCPtr<LRootWindow> window = CreateRootWindow(control, WindowKind::Other);
    IWindowOSServices* const services = window ? window->GetOSServices() : nullptr;
    if (!services)
        return kFailure;
    if (modal)
        return services->RunModalLoop();
    services->Show(true);
    return kOk;
}

/// The window starts hidden, where the control lies: one without a window is laid out against the screen.
RCPtr<LRootWindow> LFrameworkApp::CreateRootWindow(const RCPtr<LControl>& control, WindowKind kind) {
    if (!control || control->GetParent() || control->GetRootWindowPtr())
        return nullptr;

    const RCPtr<OSWindow> window = MakeRC<OSWindow>(static_cast<IOSWindowOwner&>(*this));
    const RectI clientRect = RoundToIntRect(control->GetRect());
    const RCPtr<LRootWindow> active = GetActiveRootWindow();
    const bool created = kind == WindowKind::Main
                             ? window->Create(GetUniqueName(), kMainWindowStyle, clientRect, nullptr)
                             : window->Create(kOtherWindowClass, kOtherWindowStyle, clientRect,
                                              GetHandleOf(active ? active : mMainWindow));
    bool isComplete = false;
    const ScopeExit destroyUnlessComplete([&] {
        if (!isComplete)
            window->CWnd::DestroyWindow();
    });
    if (!created || Failed(window->CreateRenderer(GetRendererKind())))
        return nullptr;

    // Before the controls learn of the window, since they may run an idle pass, and that an exit request.
    if (kind == WindowKind::Main)
        mMainWindow = window->GetRootWindow();
    window->GetRootWindow()->SetRootControl(control);
    window->FitToRootControl();
    isComplete = true;
    return window->GetRootWindow();
}

void LFrameworkApp::CloseOtherWindows() {
    const std::vector<RCPtr<LRootWindow>> newestFirst(GetRootWindows().rbegin(), GetRootWindows().rend());
    for (const RCPtr<LRootWindow>& window : newestFirst) {
        if (window != mMainWindow && window->GetOSServices())
            window->GetOSServices()->EndModal(kModalAborted);
    }
}

void LFrameworkApp::OnWindowClosed(const RCPtr<LRootWindow>& window) {
    if (window != mMainWindow)
        return;
    mMainWindow = nullptr;
    // Something outside may have closed it; the program must not linger unseen.
    Exit();
}

RCPtr<LMeasurementRenderer> LFrameworkApp::GetMeasurementRenderer() {
    if (mMainWindow)
        return mMainWindow->GetRenderer();
    if (!mSpareRenderer)
        mSpareRenderer = LRenderer::Create(GetRendererKind(), {}, nullptr);
    return mSpareRenderer;
}

IStatusLine* LFrameworkApp::FindStatusLine() const {
    const RCPtr<LRootWindow> window = GetMainRootWindow();
    if (!window || !window->GetRootControl())
        return nullptr;
    return dynamic_cast<IStatusLine*>(window->GetRootControl()->GetChildByName(kStatusBarName).Get());
}

void LFrameworkApp::SetStatusText(const String& text, bool processNow) {
    IStatusLine* const line = FindStatusLine();
    if (!line)
        return;
    if (processNow)
        line->ProcessStatusQueue(text);
    else
        line->PostStatusText(text);
}

void LFrameworkApp::RestoreStatusText(bool processNow) {
    if (const IStatusLine* const line = FindStatusLine())
        SetStatusText(line->GetText(), processNow);
}

} // namespace Orn
