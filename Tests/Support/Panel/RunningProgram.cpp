#include "Tests/Support/Panel/RunningProgram.h"

#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Core/Waiting.h"
#include "ornframework/System/ProgramPath.h"

#include <stdexcept>

namespace Orn::Testing {

namespace {

/// As many of the last lines as a report can hold.
constexpr size_t kLastLines = 10;

/// A new empty file in the temporary folder.
String MakeOutputPath() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"out", 0, path))
        throw std::runtime_error("No file can take the program's output.");
    return String(path);
}

/// A handle that the program inherits as its standard output and error.
HANDLE OpenForTheProgram(const String& path) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return CreateFileW(path.GetText(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ReadWhole(const String& path) {
    const HANDLE file =
        CreateFileW(path.GetText(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::string LastLines(std::string text, size_t count) {
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    size_t start = text.size();
    for (size_t line = 0; line < count; ++line) {
        const size_t newline = start == 0 ? std::string::npos : text.rfind('\n', start - 1);
        if (newline == std::string::npos)
            return text;
        start = newline;
    }
    return text.substr(start + 1);
}

} // namespace

RunningProgram::RunningProgram(const String& path, const String& arguments)
    : mPath(path), mOutputPath(MakeOutputPath()), mStarted(std::chrono::steady_clock::now()) {
    std::wstring commandLine(String::Format(L"\"%s\" %s", path, arguments).GetText());
    const HANDLE output = OpenForTheProgram(mOutputPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, output != INVALID_HANDLE_VALUE,
                                        0, nullptr, nullptr, &startup, &mProcess);
    if (output != INVALID_HANDLE_VALUE)
        CloseHandle(output);
    if (!started)
        throw std::runtime_error(std::string("Cannot start ") + path.ToNarrow().GetText());
}

RunningProgram::~RunningProgram() {
    TerminateProcess(mProcess.hProcess, EXIT_FAILURE);
    WaitForExit();
    CloseHandle(mProcess.hThread);
    CloseHandle(mProcess.hProcess);
    DeleteFileW(mOutputPath.GetText());
}

std::string RunningProgram::Describe() const {
    const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - mStarted;
    DWORD code = 0;
    const bool ended = !IsRunning() && GetExitCodeProcess(mProcess.hProcess, &code);
    const std::string lines = LastLines(ReadWhole(mOutputPath), kLastLines);
    return std::string(mPath.ToNarrow().GetText()) + " ran " + std::to_string(ran.count()) + " s and " +
           (ended ? String::Format(L"ended with exit code 0x%08X", code).ToNarrow().GetText() : "still runs") +
           (lines.empty() ? "; it printed nothing" : "; the last lines that it printed:\n" + lines);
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
