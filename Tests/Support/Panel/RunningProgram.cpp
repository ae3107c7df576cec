#include "Tests/Support/Panel/RunningProgram.h"

#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Core/Waiting.h"
#include "ornframework/System/ProgramPath.h"

#include <stdexcept>

namespace Orn::Testing {

RunningProgram::RunningProgram(const String& path, const String& arguments) {
    std::wstring commandLine(String::Format(L"\"%s\" %s", path, arguments).GetText());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &mProcess))
        throw std::runtime_error(std::string("Cannot start ") + path.ToNarrow().GetText());
}

RunningProgram::~RunningProgram() {
    TerminateProcess(mProcess.hProcess, EXIT_FAILURE);
    WaitForExit();
    CloseHandle(mProcess.hThread);
    CloseHandle(mProcess.hProcess);
}

String RunningProgram::Locate(const String& file) {
    return GetProgramFolder() + L'\\' + file;
}

bool RunningProgram::IsRunning() const {
    return WaitForSingleObject(mProcess.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<uint32_t> RunningProgram::WaitForExit() const {
    DWORD code = 0;
    if (WaitForSingleObject(mProcess.hProcess, kPatienceMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(mProcess.hProcess, &code))
        return {};
    return code;
}

HWND RunningProgram::GetWindow() const {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, nullptr))) {
        if (GetWindowThreadProcessId(window, nullptr) == mProcess.dwThreadId && IsWindowVisible(window))
            break;
    }
    return window;
}

RectI RunningProgram::FindColor(uint32_t color) const {
    const HWND window = GetWindow();
    if (!window)
        return {};
    const RectI area = GetClientArea(window);
    RectI bounds;
    int32_t index = 0;
    for (const uint32_t pixel : CaptureClientArea(window)) {
        if (pixel == color) {
            const RectI point(area.x + index % area.width, area.y + index / area.width, 1, 1);
            bounds = bounds.IsEmpty() ? point : bounds.Union(point);
        }
        ++index;
    }
    return bounds;
}

bool RunningProgram::WaitForColor(uint32_t color) const {
    return Eventually([&] { return !FindColor(color).IsEmpty(); });
}

} // namespace Orn::Testing
