#pragma once

#include "ornframework/System/Win32.h"

/// The steps that the application's message loop and every modal loop are made of. One pump serves one loop.
class CMessagePump {
public:
    static bool IsMessageWaiting();

    /// Waits for a message and dispatches it; false when it is WM_QUIT. Raises what left a window's handler.
    bool PumpMessage();

    const MSG& GetLastMessage() const { return mMessage; }

    /// Whether the last message may have left idle work behind. Painting, the caret's timer and a pointer that did
    /// not move leave none. Ordinary timers do: they are what keeps idle processing going.
    bool WasIdleMessage() const { return mWasIdleMessage; }

private:
    bool ClassifyMessage();

    MSG mMessage{};
    bool mWasIdleMessage = false;
    MSG mLastMove{};
};
