#include "StandIns/Remlink/ControlPipe.h"

#include "StandIns/Remlink/SimulatorApi.h"
#include "ornframework/System/Win32.h"

#include <cstring>
#include <string>

namespace RemlinkSimulator {

ControlPipe::ControlPipe(const wchar_t* name)
    : mPipe(CreateNamedPipeW(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_REJECT_REMOTE_CLIENTS, 1, kMaxMessageSize,
                             kMaxMessageSize, 0, nullptr)) {
    mThread.Start();
}

ControlPipe::~ControlPipe() {
    mClosing.Set();
    mThread.Wait(Orn::Thread::kStopTimeoutMs);
    if (mPipe != INVALID_HANDLE_VALUE)
        CloseHandle(mPipe);
}

template <class Operation> bool ControlPipe::Complete(Operation start, uint32_t& byteCount) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = mCompleted.GetHandle();
    if (!start(&overlapped)) {
        // A client that came before the wait for one began counts as a success.
        if (const DWORD error = GetLastError(); error != ERROR_IO_PENDING)
            return error == ERROR_PIPE_CONNECTED;
        const HANDLE events[] = {mClosing.GetHandle(), mCompleted.GetHandle()};
        if (WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) == WAIT_OBJECT_0)
            CancelIo(mPipe);
    }
    DWORD transferred = 0;
    const bool succeeded = GetOverlappedResult(mPipe, &overlapped, &transferred, TRUE);
    byteCount = transferred;
    return succeeded && !mClosing.IsSet();
}

Orn::Result ControlPipe::Serve() {
    while (mPipe != INVALID_HANDLE_VALUE && !mClosing.IsSet()) {
        uint32_t unused = 0;
        if (Complete([this](OVERLAPPED* overlapped) { return ConnectNamedPipe(mPipe, overlapped); }, unused))
            ServeClient();
        DisconnectNamedPipe(mPipe);
    }
    return Orn::kOk;
}

void ControlPipe::ServeClient() {
    std::string command(kMaxMessageSize, '\0');
    std::string reply(kMaxMessageSize, '\0');
    const auto read = [&](OVERLAPPED* overlapped) {
        return ReadFile(mPipe, command.data(), kMaxMessageSize, nullptr, overlapped);
    };
    const auto write = [&](OVERLAPPED* overlapped) {
        return WriteFile(mPipe, reply.data(), static_cast<DWORD>(std::strlen(reply.data()) + 1), nullptr, overlapped);
    };
    for (uint32_t size = 0; Complete(read, size);) {
        ControlSimulator(command.substr(0, size).c_str(), reply.data());
        if (!Complete(write, size))
            return;
    }
}

} // namespace RemlinkSimulator
