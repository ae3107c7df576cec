#include "ornframework/ControlBase/Window/OSWindow.h"

#include "StandIns/Mfc/WinApp.h"
#include "ornframework/ControlBase/Window/Clipboard.h"
#include "ornframework/ControlBase/Window/Desktop.h"
#include "ornframework/Notification/NotificationCenter.h"

#include <algorithm>
#include <cstring>

namespace Orn {
namespace {

constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleTimerMilliseconds = 33;
constexpr const wchar_t* kPlacementEntry = L"WP";

/// The low four bits of a system command are the system's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

/// Where the rectangle is too big, its top left corner stays visible.
RectI MoveInto(const RectI& rect, const RectI& area) {
    return rect.MovedTo({std::max(area.x, std::min(rect.x, area.Right() - rect.width)),
                         std::max(area.y, std::min(rect.y, area.Bottom() - rect.height))});
}

} // namespace

bool OSWindow::Create(const String& className, DWORD style, const RectI& clientRect, HWND owner) {
    RECT frame = Desktop::ToSystemRect(clientRect);
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    frame = Desktop::ToSystemRect(MoveInto(Desktop::ToRect(frame), GetToolkitHost().GetScreenRect()));
    if (!CreateEx(0, className.GetText(), L"", style, frame, owner))
        return false;
    mHeldByWindow = RCPtr(this);
    return true;
}

bool OSWindow::PreCreateWindow(CREATESTRUCTW& creation) {
    creation.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    RegisterWindowClass(creation.lpszClass);
    return true;
}

void OSWindow::RegisterWindowClass(const wchar_t* name) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    if (!AfxRegisterClass(windowClass))
        AfxThrowResourceException();
}

Result OSWindow::CreateRenderer(RendererKind kind) {
    const RCPtr<LRenderer> renderer = LRenderer::Create(kind, GetClientRect(), GetHandle());
    // Nobody handles the timer: its messages wake the loop, which then goes idle again.
    SetTimer(GetHandle(), kIdleTimer, kIdleTimerMilliseconds, nullptr);
    return SetRenderer(renderer);
}

Result OSWindow::SetRenderer(const RCPtr<LRenderer>& renderer) {
    if (!renderer)
        return kInvalidArgument;
    if (mRenderer || !GetHandle())
        return kFailure;
    const Result result =
        renderer->InitRenderContextInfo(GetClientRect(), GetHandle(), RenderTarget::Window, mRenderContext);
    if (Failed(result))
        return result;

    mRenderer = renderer;
    mRootWindow = LRootWindow::Create(renderer, this);
    GetToolkitHost().AddRootWindow(mRootWindow);
    return kOk;
}

bool OSWindow::DestroyWindow() {
    if (IsMainWindow())
        SavePlacement();
    return CWnd::DestroyWindow();
}

void OSWindow::SavePlacement() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    const CWinApp* const app = AfxGetApp();
    if (app && GetWindowPlacement(GetHandle(), &placement)) {
        app->WriteProfileBinary(mOwner.GetUniqueName().GetText(), kPlacementEntry,
                                std::as_bytes(std::span(&placement, 1)));
    }
}

void OSWindow::PostNcDestroy() {
    const RCPtr<OSWindow> keepAlive = std::move(mHeldByWindow);
    if (!mRootWindow)
        return;
    mRootWindow->DetachOSServices();
    GetToolkitHost().RemoveRootWindow(mRootWindow);
    mOwner.OnWindowClosed(mRootWindow);
}

bool OSWindow::IsMainWindow() const {
    return mRootWindow && mRootWindow == GetToolkitHost().GetMainRootWindow();
}

LRESULT OSWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const RCPtr<OSWindow> keepAlive(this);
    if (mRootWindow) {
        for (const auto handler : {&OSWindow::HandlePointerMessage, &OSWindow::HandleKeyboardMessage,
                                   &OSWindow::HandleWindowMessage, &OSWindow::HandleApplicationMessage}) {
            if (const std::optional<LRESULT> answer = (this->*handler)(message, wParam, lParam))
                return *answer;
        }
    }
    return Default();
}

std::optional<LRESULT> OSWindow::HandleWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SIZING:
        LayoutRootWindow(*reinterpret_cast<RECT*>(lParam));
        return {};
    case WM_SIZE:
        OnSize(wParam, {LOWORD(lParam), HIWORD(lParam)});
        return {};
    case WM_MOVE:
        CheckOnScreen();
        return {};
    case WM_DISPLAYCHANGE:
        mRootWindow->Invalidate(GetClientRect());
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & kSystemCommandMask) != SC_CLOSE)
            return {};
        OnCloseCommand();
        return 0;
    case WM_CLOSE:
        EndModal(kModalAborted);
        return 0;
    default:
        return {};
    }
}

std::optional<LRESULT> OSWindow::HandleApplicationMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KICKIDLE:
        return GetToolkitHost().OnLoopIdle(static_cast<int>(lParam));
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return {};
    case WM_POWERBROADCAST:
        mRootWindow->Invalidate(GetClientRect());
        return IsMainWindow() ? mOwner.OnPowerBroadcast(wParam, lParam) : TRUE;
    case WM_DESTROYCLIPBOARD:
        return GetToolkitHost().GetClipboard().Write(nullptr);
    case WM_RENDERFORMAT:
    case WM_RENDERALLFORMATS:
        // The clipboard's private format is only a mark, and has no data.
        return 0;
    default:
        return {};
    }
}

void OSWindow::OnPaint() {
    RECT exposed{};
    GetUpdateRect(GetHandle(), &exposed, FALSE);
    ValidateRect(GetHandle(), nullptr);

    LRegion changed;
    mRootWindow->TakeDirtyRegion(changed);

    // What the system merely uncovered is still on the renderer's surface, and only has to be shown again.
    LRegion& shown = mRenderContext->GetDirtyRegion();
    shown = changed;
    shown.AddRect(Desktop::ToRect(exposed));

    const CAutoRenderPass pass(*mRenderer, mRenderContext);
    mRootWindow->Paint(mRenderContext->IsWhollyDirty() ? shown : changed);
}

void OSWindow::OnSize(WPARAM kind, const SizeI& size) {
    // First, because the layout may size the window again, and that size must be the one that stays.
    mRenderContext->SetBounds(RectI(size));
    if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED) {
        mRootWindow->MarkWholeWindowDirty();
        mRootWindow->ResizeRootControl(size);
    }
}

void OSWindow::FitToRootControl() {
    SizeI size = GetClientRect().Size();
    if (mRootWindow && mRootWindow->UpdateLayout(size))
        mRootWindow->SetClientSize(size);
}

/// Corrects the right and bottom edge of a window rectangle to a size that the root control allows.
void OSWindow::LayoutRootWindow(RECT& windowRect) {
    const SizeI frame = GetWindowRect().Size() - GetClientRect().Size();
    const RectI wanted = Desktop::ToRect(windowRect);
    SizeI clientSize = wanted.Size() - frame;
    if (mRootWindow->UpdateLayout(clientSize))
        windowRect = Desktop::ToSystemRect(wanted.WithSize(clientSize + frame));
}

void OSWindow::CheckOnScreen() {
    const bool isOffScreen = !GetToolkitHost().GetScreenRect().Contains(GetWindowRect());
    if (std::exchange(mWasOffScreen, isOffScreen))
        mRootWindow->MarkWholeWindowDirty();
}

void OSWindow::OnCloseCommand() {
    if (IsMainWindow())
        GetApplicationNotificationCenter()->CreateAndPost(kNidAppExitReq);
    else
        mRootWindow->RequestClose();
}

void OSWindow::OnCopyData(const COPYDATASTRUCT* record) {
    if (!record || record->dwData != kCommandLineTag || !record->lpData || !IsWindowEnabled(GetHandle()))
        return;
    // Any process can send this, so the text need not be terminated.
    const auto* const text = static_cast<const char*>(record->lpData);
    mOwner.OnCommandLine(String(std::string_view(text, strnlen(text, record->cbData))));
}

} // namespace Orn
