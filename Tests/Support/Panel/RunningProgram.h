#pragma once

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <chrono>
#include <optional>
#include <string>

namespace Orn::Testing {

/// Another program, seen from outside, whose output goes to a file of its own. It is ended by force if it still runs
/// when this object goes. Every wait is bounded by kPatienceMs.
class RunningProgram {
public:
    /// Raises when the program cannot be started.
    explicit RunningProgram(const String& path, const String& arguments = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    /// The path of a file beside the calling program.
    static String Locate(const String& file);

    HANDLE GetProcess() const { return mProcess.hProcess; }
    bool IsRunning() const;

    /// The exit code; nothing when the program has not ended.
    std::optional<uint32_t> WaitForExit() const;

    /// Its visible window, or null.
    HWND GetWindow() const;

    /// Around the pixels of the client area that have this colour, in screen coordinates. Empty without any.
    RectI FindColor(uint32_t color) const;
    [[nodiscard]] bool WaitForColor(uint32_t color) const;

    /// For a failure: which program, how long it has run, how it ended or that it still runs, and the last lines that
    /// it printed.
    std::string Describe() const;

private:
    String mPath;
    String mOutputPath;
    std::chrono::steady_clock::time_point mStarted;
    PROCESS_INFORMATION mProcess{};
};

} // namespace Orn::Testing
