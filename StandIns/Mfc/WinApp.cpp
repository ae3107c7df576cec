#include "StandIns/Mfc/WinApp.h"

#include "StandIns/Mfc/MessagePump.h"

namespace {

constinit CWinApp* gApp = nullptr;

} // namespace

CWinApp* AfxGetApp() {
    return gApp;
}

CWinApp::CWinApp() : mPreviousApp(std::exchange(gApp, this)) {}

CWinApp::~CWinApp() {
    gApp = mPreviousApp;
}

int CWinApp::Run() {
    CMessagePump pump;
    bool wantsIdle = true;
    int idleCount = 0;
    for (;;) {
        while (wantsIdle && !CMessagePump::IsMessageWaiting())
            wantsIdle = OnIdle(idleCount++);
        if (!pump.PumpMessage())
            return static_cast<int>(pump.GetLastMessage().wParam);
        if (pump.WasIdleMessage()) {
            wantsIdle = true;
            idleCount = 0;
        }
    }
}

bool CWinApp::OnIdle(int) {
    return false;
}

bool CWinApp::WriteProfileBinary(const wchar_t* section, const wchar_t* entry, std::span<const std::byte> data) const {
    // The system declares the data modifiable and only reads it.
    return !mProfilePath.empty() && WritePrivateProfileStructW(section, entry, const_cast<std::byte*>(data.data()),
                                                               static_cast<UINT>(data.size()), mProfilePath.c_str());
}
