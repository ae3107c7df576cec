#pragma once

#include "ornframework/Threading/Event.h"
#include "ornframework/Threading/Thread.h"

namespace RemlinkSimulator {

/// While it lives, hands the commands that other processes of this machine write to a pipe to `ControlSimulator`.
/// It does nothing when the name is taken.
class ControlPipe {
public:
    explicit ControlPipe(const wchar_t* name);
    ~ControlPipe();

private:
    Orn::Result Serve();
    void ServeClient();

    /// Starts an overlapped operation and waits for its end. False when it failed or the pipe is closing.
    template <class Operation> bool Complete(Operation start, uint32_t& byteCount);

    void* const mPipe;
    Orn::Event mClosing{Orn::ResetMode::Manual};
    Orn::Event mCompleted{Orn::ResetMode::Manual};
    Orn::Thread mThread{[this] { return Serve(); }};
};

} // namespace RemlinkSimulator
