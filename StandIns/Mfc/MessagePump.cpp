#include "StandIns/Mfc/MessagePump.h"

#include "StandIns/Mfc/Wnd.h"

#include <utility>

bool CMessagePump::IsMessageWaiting() {
    MSG message;
    return PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

bool CMessagePump::PumpMessage() {
    AfxRethrowHandlerException();
    if (GetMessageW(&mMessage, nullptr, 0, 0) <= 0)
        return false;
    mWasIdleMessage = ClassifyMessage();
    TranslateMessage(&mMessage);
    DispatchMessageW(&mMessage);
    AfxRethrowHandlerException();
    return true;
}

bool CMessagePump::ClassifyMessage() {
    if (mMessage.message != WM_MOUSEMOVE && mMessage.message != WM_NCMOUSEMOVE)
        return mMessage.message != WM_PAINT && mMessage.message != WM_SYSTIMER;
    const MSG previous = std::exchange(mLastMove, mMessage);
    return previous.message != mMessage.message || previous.pt.x != mMessage.pt.x || previous.pt.y != mMessage.pt.y;
}
