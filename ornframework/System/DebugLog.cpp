#include "ornframework/System/DebugLog.h"

#include "ornframework/ObjectBase/NoDestructor.h"
#include "ornframework/System/DebugStream.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <winsock2.h>

namespace Orn {
namespace {

constexpr SHORT kConsoleLines = 500;

std::optional<in_addr> Resolve(const char* host) {
    const hostent* const entry = host ? gethostbyname(host) : nullptr;
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0])
        return std::nullopt;
    return *reinterpret_cast<const in_addr*>(entry->h_addr_list[0]);
}

in_addr ResolveOwnAddress() {
    in_addr loopback{};
    loopback.s_addr = htonl(INADDR_LOOPBACK);
    char name[64];
    return Resolve(gethostname(name, sizeof name) == 0 ? name : nullptr).value_or(loopback);
}

// The socket stays open until the process ends.
class UdpSender {
public:
    void Send(const char* host, int32_t port, const char* text) {
        if (mSocket == INVALID_SOCKET)
            SetUp(host, port);
        if (text)
            SendDatagram(text);
    }

private:
    void SetUp(const char* host, int32_t port) {
        WSADATA winsock;
        WSAStartup(MAKEWORD(2, 2), &winsock);
        const std::optional<in_addr> address = Resolve(host);
        mDestination.sin_family = AF_INET;
        mDestination.sin_addr = address ? *address : ResolveOwnAddress();
        mDestination.sin_port = htons(static_cast<u_short>(port));
        mSocket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        if (mSocket == INVALID_SOCKET)
            return;
        SendDatagram("*** APPLICATION Launched on ");
        SendDatagram(std::string(inet_ntoa(mDestination.sin_addr)));
        SendDatagram("***\n");
    }

    void SendDatagram(std::string_view text) const {
        if (mSocket != INVALID_SOCKET && !text.empty()) {
            sendto(mSocket, text.data(), static_cast<int>(text.size()), 0,
                   reinterpret_cast<const sockaddr*>(&mDestination), sizeof mDestination);
        }
    }

    SOCKET mSocket = INVALID_SOCKET;
    sockaddr_in mDestination{};
};

struct Log;
Log& GetLog();

// Never destroyed, so that the last flush at exit still finds its target.
struct Log {
    Log() {
        std::atexit([] {
            GetLog().narrowStream.FlushPending();
            GetLog().wideStream.FlushPending();
        });
    }

    template <class Char, class ToDebugger> void Deliver(const Char* text, ToDebugger toDebugger) {
        const MutexGuard guard(targetLock);
        if (port < 1)
            toDebugger(text);
        else
            sender.Send(host.empty() ? nullptr : host.c_str(), port, StringA(text).GetText());
    }

    basic_dostream<char> narrowStream{[this](const char* text) { Deliver(text, OutputDebugStringA); }};
    basic_dostream<wchar_t> wideStream{[this](const wchar_t* text) { Deliver(text, OutputDebugStringW); }};
    std::atomic<bool> hasConsole = false;

    // Guards what follows. Taken after a stream's own lock.
    Mutex targetLock;
    std::string host;
    int32_t port = DebugLog::kNoPort;
    UdpSender sender;
};

Log& GetLog() {
    static NoDestructor<Log> log;
    return *log;
}

void AttachToConsole(FILE* stream, const char* device, const char* mode) {
    if (std::freopen(device, mode, stream))
        std::setvbuf(stream, nullptr, _IONBF, 0);
}

} // namespace

std::ostream& DebugLog::Output() {
    return GetLog().hasConsole ? std::cerr : GetLog().narrowStream;
}

std::wostream& DebugLog::WideOutput() {
    return GetLog().hasConsole ? std::wcerr : GetLog().wideStream;
}

void DebugLog::OpenConsole() {
    AllocConsole();
    const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(screen, &info))
        SetConsoleScreenBufferSize(screen, {info.dwSize.X, kConsoleLines});

    AttachToConsole(stdout, "CONOUT$", "w");
    AttachToConsole(stdin, "CONIN$", "r");
    AttachToConsole(stderr, "CONOUT$", "w");
    std::ios_base::sync_with_stdio(true);
    GetLog().hasConsole = true;
}

void DebugLog::SetUdpTarget(const char* host, int32_t port) {
    Log& log = GetLog();
    const MutexGuard guard(log.targetLock);
    if (host)
        log.host = host;
    log.port = port;
}

void DebugLog::SendUdp(const char* host, int32_t port, const char* text) {
    Log& log = GetLog();
    const MutexGuard guard(log.targetLock);
    log.sender.Send(host, port, text);
}

} // namespace Orn
