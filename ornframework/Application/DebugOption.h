#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orn {

/// "-DEBUG_CONSOLE" or "-DEBUG_CONSOLE:<port>[:<host>]", anywhere in the command line.
struct DebugOption {
    /// Nothing when the option is absent.
    static std::optional<DebugOption> Parse(std::string_view commandLine);

    /// Sends the debug output to a console, or with a port to that port.
    void Apply() const;

    std::optional<int32_t> port;
    /// Empty for this machine.
    std::string host;

    bool operator==(const DebugOption&) const = default;
};

} // namespace Orn
