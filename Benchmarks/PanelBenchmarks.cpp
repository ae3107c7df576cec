#include "Benchmarks/Figure.h"
#include "Tests/Support/Application/RealDesktop.h"
#include "Tests/Support/Panel/PanelColors.h"
#include "Tests/Support/Panel/RunningProgram.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Orn::Benchmarks {
namespace {

using namespace Testing;
using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

constexpr const wchar_t* kLinkdeck = L"Linkdeck.exe";
constexpr const wchar_t* kEmptyWindow = L"EmptyWindow.exe";

/// Time enough for the first list of devices to show.
constexpr Duration kSettlingTime{2};
/// It spans several of the engine's looks at the network.
constexpr Duration kIdleTime{5};

/// A program that has painted its window.
struct PaintedProgram : RunningProgram {
    explicit PaintedProgram(const String& file) : RunningProgram(Locate(file)) {
        if (!WaitForColor(PanelColor::kStatusBar))
            throw std::runtime_error("The program has painted nothing: " + Describe());
    }
};

struct SettledProgram : PaintedProgram {
    explicit SettledProgram(const String& file) : PaintedProgram(file) { std::this_thread::sleep_for(kSettlingTime); }
};

Duration TimeToFirstPaint(const String& file) {
    const Clock::time_point began = Clock::now();
    const PaintedProgram program(file);
    return Clock::now() - began;
}

/// The best of several starts each, in turns, so that other work on the machine hinders both alike.
double CompareFirstPaints() {
    constexpr int kStarts = 15;
    Duration linkdeck = Duration::max();
    Duration emptyWindow = Duration::max();
    for (int start = 0; start < kStarts; ++start) {
        linkdeck = std::min(linkdeck, TimeToFirstPaint(kLinkdeck));
        emptyWindow = std::min(emptyWindow, TimeToFirstPaint(kEmptyWindow));
    }
    return linkdeck / emptyWindow;
}

double WorkingSetMegabytes(const String& file) {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(SettledProgram(file).GetProcess(), &counters, sizeof counters))
        throw std::runtime_error("The working set is unknown.");
    return static_cast<double>(counters.WorkingSetSize) / (1024 * 1024);
}

Duration GetThreadTime(DWORD threadID) {
    using Ticks = std::chrono::duration<uint64_t, std::ratio<1, 10'000'000>>;
    FILETIME creation{}, exit{}, kernel{}, user{};
    const HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadID);
    GetThreadTimes(thread, &creation, &exit, &kernel, &user);
    CloseHandle(thread);
    return Ticks(std::bit_cast<uint64_t>(kernel) + std::bit_cast<uint64_t>(user));
}

/// Thread by thread, since Wine tells a process's time only to that process.
Duration GetProcessorTime(const RunningProgram& program) {
    Duration total{};
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL found = Thread32First(snapshot, &entry); found; found = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetProcessId(program.GetProcess()))
            total += GetThreadTime(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return total;
}

double IdlePercentOfACore() {
    const SettledProgram linkdeck(kLinkdeck);
    const Duration before = GetProcessorTime(linkdeck);
    std::this_thread::sleep_for(kIdleTime);
    return 100 * (GetProcessorTime(linkdeck) - before) / kIdleTime;
}

/// Blackens the window behind the program's back, so that whatever it paints afterwards shows.
double IdleRepaintedPixels() {
    constexpr uint32_t kBlack = 0xFF000000;
    const SettledProgram linkdeck(kLinkdeck);
    const HWND window = linkdeck.GetWindow();
    const RectI area = GetClientArea(window);
    const HDC canvas = GetDC(window);
    PatBlt(canvas, 0, 0, area.width, area.height, BLACKNESS);
    ReleaseDC(window, canvas);
    if (!linkdeck.WaitForColor(kBlack))
        throw std::runtime_error("The window cannot be marked.");

    std::this_thread::sleep_for(kIdleTime);
    return static_cast<double>(
        std::ranges::count_if(CaptureClientArea(window), [](uint32_t pixel) { return pixel != kBlack; }));
}

const Figure kStart("Linkdeck: start to first paint, against an empty window", 3, CompareFirstPaints);

const Figure kMemory("Linkdeck: megabytes of working set beyond an empty window's", 20,
                     [] { return WorkingSetMegabytes(kLinkdeck) - WorkingSetMegabytes(kEmptyWindow); });

const Figure kIdleLoad("Linkdeck: percent of a core while idle", 2, IdlePercentOfACore);
const Figure kIdleRepaint("Linkdeck: pixels repainted while idle", 0, IdleRepaintedPixels);

} // namespace
} // namespace Orn::Benchmarks
