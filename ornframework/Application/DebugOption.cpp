#include "ornframework/Application/DebugOption.h"

#include "ornframework/System/DebugLog.h"

#include <charconv>

namespace Orn {

std::optional<DebugOption> DebugOption::Parse(std::string_view commandLine) {
    constexpr std::string_view kUdpForm = "-DEBUG_CONSOLE:";
    constexpr std::string_view kConsoleForm = kUdpForm.substr(0, kUdpForm.size() - 1);
    constexpr std::string_view kArgumentEnd = " \t\"";

    const size_t start = commandLine.find(kUdpForm);
    if (start == std::string_view::npos)
        return commandLine.find(kConsoleForm) == std::string_view::npos ? std::nullopt : std::optional(DebugOption{});

    std::string_view target = commandLine.substr(start + kUdpForm.size());
    target = target.substr(0, target.find_first_of(kArgumentEnd));

    DebugOption option{.port = 0, .host = {}};
    std::from_chars(target.data(), target.data() + target.size(), *option.port);
    if (const size_t colon = target.find(':'); colon != std::string_view::npos)
        option.host = target.substr(colon + 1);
    return option;
}

void DebugOption::Apply() const {
    if (port)
        DebugLog::SetUdpTarget(host.empty() ? nullptr : host.c_str(), *port);
    else
        DebugLog::OpenConsole();
}

} // namespace Orn
