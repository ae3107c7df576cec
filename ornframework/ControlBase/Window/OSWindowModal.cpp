#include "ornframework/ControlBase/Window/OSWindow.h"

#include "StandIns/Mfc/MessagePump.h"
#include "ornframework/ObjectBase/ScopeExit.h"

namespace Orn {
namespace {

/// Keeps the user out of a modal window's owner, unless something else does so already.
class DisabledOwner {
public:
    explicit DisabledOwner(HWND window) : mWindow(window), mOwner(GetParent(window)) {
        mDisabledHere = mOwner && mOwner != GetDesktopWindow() && IsWindowEnabled(mOwner);
        if (mDisabledHere)
            EnableWindow(mOwner, FALSE);
    }

    DisabledOwner(const DisabledOwner&) = delete;
    DisabledOwner& operator=(const DisabledOwner&) = delete;

    ~DisabledOwner() {
        if (mDisabledHere)
            EnableWindow(mOwner, TRUE);
        if (mOwner && GetActiveWindow() == mWindow)
            SetActiveWindow(mOwner);
    }

    HWND Get() const { return mOwner; }

private:
    HWND mWindow;
    HWND mOwner;
    bool mDisabledHere;
};

} // namespace

int32_t OSWindow::RunModalLoop() {
    const RCPtr<OSWindow> keepAlive(this);
    // The owner must be enabled before the window goes, or the system activates some other program.
    const ScopeExit close([this] { DestroyWindow(); });
    const DisabledOwner owner(GetHandle());
    const ScopedValue inModalLoop(mInModalLoop, true);

    EnableWindow(GetHandle(), TRUE);
    BeginModalState();
    return PumpModalMessages(owner.Get()) ? GetModalResult() : kModalAborted;
}

/// False when the application quits.
bool OSWindow::PumpModalMessages(HWND owner) {
    // The window appears once the messages that were waiting are out of the way.
    bool isDueToShow = !(GetStyle() & WS_VISIBLE);
    const auto showIfDue = [&] {
        if (std::exchange(isDueToShow, false)) {
            Show(true);
            UpdateWindow(GetHandle());
        }
    };

    CMessagePump pump;
    bool wantsIdle = true;
    int idleCount = 0;
    while (ContinueModal()) {
        if (wantsIdle && !CMessagePump::IsMessageWaiting()) {
            showIfDue();
            wantsIdle = KickIdle(owner, idleCount++);
            continue;
        }
        if (!pump.PumpMessage()) {
            // For the loop that this one interrupted.
            PostQuitMessage(static_cast<int>(pump.GetLastMessage().wParam));
            return false;
        }
        if (const UINT message = pump.GetLastMessage().message; message == WM_SYSTIMER || message == WM_SYSKEYDOWN)
            showIfDue();
        if (pump.WasIdleMessage()) {
            wantsIdle = true;
            idleCount = 0;
        }
    }
    return true;
}

/// True when more idle work is wanted.
bool OSWindow::KickIdle(HWND owner, int idleCount) {
    if (owner && idleCount == 0)
        SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(GetHandle()));
    const bool wantsMore = SendMessageW(GetHandle(), WM_KICKIDLE, MSGF_DIALOGBOX, idleCount) != 0;
    AfxRethrowHandlerException();
    return wantsMore;
}

void OSWindow::EndModal(int32_t result) {
    if (mInModalLoop)
        EndModalLoop(result);
    else
        DestroyWindow();
}

} // namespace Orn
