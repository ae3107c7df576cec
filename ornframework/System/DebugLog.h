#pragma once

#include <cstdint>
#include <ostream>

namespace Orn {

/// The process's debug output. End each message with a flush:
///
///     DebugLog::Output() << "connected" << std::endl;
///
/// It goes to the debugger until one of the other sinks is chosen. Text that is still pending at exit is flushed.
/// Any thread; no failure is ever reported.
class DebugLog {
public:
    static constexpr int32_t kNoPort = -1;

    static std::ostream& Output();
    static std::wostream& WideOutput();

    /// Opens a console window and sends both outputs there, for good.
    static void OpenConsole();

    /// A port of 1 or more sends each flush as one UTF-8 datagram instead of to the debugger. A null host keeps the
    /// one given before.
    static void SetUdpTarget(const char* host, int32_t port);

    /// The first call fixes the destination for good and sends a banner there. A host that is null or unknown
    /// stands for this machine. Null or empty text sends no datagram.
    static void SendUdp(const char* host, int32_t port, const char* text);
};

} // namespace Orn
