#pragma once

#include <cstdint>

/// What the simulated Remlink.dll offers beside the exports of the real one: commands in UTF-8 text, with one reply
/// each. A device is named by the number that its id, a uint32 variant, holds. An export is named without "ZVDI_".
///
///     reset                        Back to the devices below, with no connection, failure or call on record.
///     add DEVICE ADDRESS NAME...   A new remote device. ADDRESS is as in "192.168.1.20".
///     remove DEVICE                The device goes offline, leaves the lists and loses its connections.
///     restore DEVICE               It returns, not connected.
///     fail EXPORT RESULT COUNT     The next COUNT calls do nothing and answer RESULT.
///     send DEVICE RECORD           Reports a batch: any variant, as a serialised record in base 64.
///     pending                      Replies how many batches are still to be called back, or are being so.
///     connected DEVICE             Replies 1 or 0.
///     calls                        Replies the latest calls since it was last asked, one a line: the export, the
///                                  device if any, and the numbers that tell calls apart, as in "ConnectDevice 2".
///
/// The other commands reply with nothing, and one that cannot be carried out with kErrorReply.
namespace RemlinkSimulator {

inline constexpr uint32_t kLocalDevice = 1;
/// "Studio A" at 192.168.1.21, "Stage Rack" at 192.168.1.22 and "Control Room" at 192.168.1.23.
inline constexpr uint32_t kRemoteDevices[] = {2, 3, 4};

inline constexpr char kErrorReply[] = "error";

/// The room for a reply with its terminator, and for a command that comes through the pipe.
inline constexpr uint32_t kMaxMessageSize = 64 * 1024;

/// When this environment variable names a pipe (\\.\pipe\...), the library takes commands from other processes there,
/// one a message, from its first use until it is released.
inline constexpr wchar_t kPipeVariable[] = L"REMLINK_SIMULATOR_PIPE";

/// Any thread. `reply` has room for kMaxMessageSize bytes.
extern "C" void ControlSimulator(const char* command, char* reply);

} // namespace RemlinkSimulator
