#include "ornframework/Application/FrameworkApp.h"

#include "ornframework/Application/ApplicationStrings.h"
#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/ControlBase/Window/Desktop.h"
#include "ornframework/ControlBase/Window/RootWindow.h"
#include "ornframework/Controls/FrameworkControls.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/System/GlobalHotKeyManager.h"
#include "ornframework/System/Screen.h"
#include "ornframework/System/Win32.h"

#include <algorithm>

// Only the timer is wanted, and the MIDI declarations need a macro that Win32.h takes back.
#define MMNOMIDI
#include <mmsystem.h>

namespace Orn {
namespace {

// How this file's exception texts name it. The name and the line number in each text are parts of the text, by
// which a user's report is looked up: they point at no place in this file and stay as they are when code moves.
constexpr std::string_view kSourceFile = R"(Application\FrameworkApp)";

constexpr UINT kTimerResolutionMilliseconds = 1;
constexpr double kMillisecondsPerSecond = 1000;

/// The hot keys that apply on this platform only.
constexpr const wchar_t* kPlatformHotKeyPrefix = L"GHK_WIN";

/// Of two skin sets the first is for dense screens, the second for ordinary ones.
constexpr int kDenseScreenDotsPerInch = 160;

} // namespace

bool MeansNoMainWindow(Result startupResult) {
    constexpr uint32_t kResults[] = {0x8000A000, 0x8000A001, 0x8000A002, 0x8000A003, 0x8000A010, 0x8000A020};
    return std::ranges::count(kResults, static_cast<uint32_t>(startupResult)) != 0;
}

LFrameworkApp::LFrameworkApp(ApplicationInfo info, RCPtr<LControlFactory> factory)
    : mInfo(std::move(info)), mFactory(std::move(factory)), mStrings(CollectApplicationStrings(*mFactory)),
      mHotKeys(LGlobalHotKeyManager::Create(GetApplicationNotificationCenter()->GetPostingReceiver())),
      mLastClockTime(timeGetTime()) {}

LFrameworkApp::~LFrameworkApp() {
    LNotificationCenterManager::ReleaseInstance();
    LNotification::SetPoolingEnabled(false);
}

void LFrameworkApp::Start() {
    const Result result = RunApplicationStartup();
    if (MeansNoMainWindow(result))
        return;
    ThrowIfFailed(result, {"Orn::LFrameworkApp::Start", kSourceFile, 55});
    ShowMainWindow();
    ProcessIdle(/*dispatchIdle=*/true);
}

Result LFrameworkApp::RunApplicationStartup() {
    mHasFineTimer = timeBeginPeriod(kTimerResolutionMilliseconds) == TIMERR_NOERROR;
    LNotification::SetPoolingEnabled(true);
    RegisterFrameworkControls(*mFactory);
    BindGlobalHotKeys();
    GetClipboard().Initialize();
    SelectInitialSkin();
    return mHandler.AddHandler(&LFrameworkApp::OnExitRequest, GetApplicationNotificationCenter(), kNidAppExitReq);
}

void LFrameworkApp::BindGlobalHotKeys() {
    // A window takes the plain entries of its root control's strings only, so those of the application's own
    // strings, Delete among them, would bind nowhere but here.
    mHotKeys->LoadShortcuts(mStrings, kGlobalHotKeyPrefix);
    mHotKeys->LoadShortcuts(mStrings, kPlatformHotKeyPrefix);
    mHotKeys->BindShortcut(KeyCode::Pressed(VirtualKey::F4, Modifier::Alt), kNidAppExitReq);
}

void LFrameworkApp::SelectInitialSkin() {
    if (mFactory->GetSkinSetCount() == 2 && GetScreenDotsPerInch() < kDenseScreenDotsPerInch)
        mFactory->SetCurrentSkinSet(1);
    UpdateControlFont();
}

Result LFrameworkApp::SetSkin(int32_t index) {
    if (const Result result = mFactory->SetCurrentSkinSet(index); Failed(result))
        return result;
    UpdateControlFont();

    Result outcome = kOk;
    for (const RCPtr<LRootWindow>& window : std::vector(GetRootWindows())) {
        const RCPtr<LControl> root = window->GetRootControl();
        if (const Result result = root ? mFactory->ReapplySkin(root) : kOk; Failed(result))
            outcome = result;
    }
    return outcome;
}

void LFrameworkApp::UpdateControlFont() {
    FontDescription font = GetDefaultFont();
    int32_t style = font.style.GetMask();
    mFactory->GetSkinFont(font.faceName, font.size, style);
    mControlFont = LFont::GetFont(font.faceName, font.size, FontStyles(style));
}

bool LFrameworkApp::ProcessIdle(bool dispatchIdle) {
    return !mExiting && ToolkitHost::ProcessIdle(dispatchIdle);
}

Result LFrameworkApp::OnExitRequest() {
    Exit();
    return kHandled;
}

void LFrameworkApp::Exit() {
    if (std::exchange(mExiting, true))
        return;
    CloseOtherWindows();
    if (mMainWindow)
        PostMessageW(mMainWindow->GetOSServices()->GetHandle(), WM_CLOSE, 0, 0);
    PostQuitMessage(0);
}

void LFrameworkApp::Stop() {
    mExiting = true;
    CloseOtherWindows();
    if (mMainWindow)
        mMainWindow->GetOSServices()->EndModal(kModalAborted);
    RunApplicationShutdown();
}

void LFrameworkApp::RunApplicationShutdown() {
    UnsubscribeAll();
    if (std::exchange(mHasFineTimer, false))
        timeEndPeriod(kTimerResolutionMilliseconds);
}

uint32_t LFrameworkApp::GetClockTime() const {
    return timeGetTime();
}

double LFrameworkApp::GetTimeSeconds() {
    const uint32_t now = GetClockTime();
    return mSeconds += (now - std::exchange(mLastClockTime, now)) / kMillisecondsPerSecond;
}

FontDescription LFrameworkApp::GetDefaultFont() const {
    return Desktop::GetIconTitleFont();
}

RectI LFrameworkApp::GetScreenRect() const {
    return Desktop::GetWorkArea();
}

int32_t LFrameworkApp::GetDesktopHeight() const {
    return Desktop::GetDesktopHeight();
}

PointI LFrameworkApp::GetPointerPosition() const {
    return Desktop::GetPointerPosition();
}

MouseButtons LFrameworkApp::GetMouseButtonState() const {
    return Desktop::GetMouseButtons();
}

KeyState LFrameworkApp::GetKeyState(VirtualKey key) const {
    return Desktop::GetKeyState(static_cast<int>(key));
}

Cursor LFrameworkApp::GetCursorByName(std::wstring_view name) const {
    return Desktop::LoadNamedCursor(name);
}

} // namespace Orn
