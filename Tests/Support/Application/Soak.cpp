#include "Tests/Support/Application/Soak.h"

#include "Tests/Support/Core/Waiting.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

constexpr uint32_t kDefaultSeed = 20261229;

/// A warmed-up process still grows this much now and then, as its heap and the system's caches settle.
constexpr size_t kMemorySlack = 4 << 20;
constexpr uint32_t kHandleSlack = 8;

/// The table of GDI objects that the process environment block points at, and the layout of its entries.
constexpr size_t kGdiTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
constexpr size_t kGdiTableEntries = 0x10000;
struct GdiTableEntry {
    uint64_t kernelObject;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t userPointer;
};
static_assert(sizeof(GdiTableEntry) == 24);

std::string ReadText(const char* variable) {
    const char* const text = std::getenv(variable);
    return text ? text : "";
}

uint32_t ReadNumber(const char* variable, uint32_t otherwise) {
    const std::string text = ReadText(variable);
    return text.empty() ? otherwise : static_cast<uint32_t>(std::stoul(text));
}

uint32_t CountGdiObjects(HANDLE process) {
    PROCESS_BASIC_INFORMATION information{};
    const void* table = nullptr;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &information, sizeof information, nullptr) != 0 ||
        !ReadProcessMemory(process, reinterpret_cast<const char*>(information.PebBaseAddress) + kGdiTableOffset, &table,
                           sizeof table, nullptr) ||
        !table)
        return 0;
    std::vector<GdiTableEntry> entries(kGdiTableEntries);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(GdiTableEntry), nullptr))
        return 0;
    uint32_t count = 0;
    for (const GdiTableEntry& entry : entries)
        count += entry.type != 0 ? 1 : 0;
    return count;
}

struct WindowCount {
    DWORD processID;
    uint32_t count = 0;
};

BOOL __stdcall CountWindow(HWND window, LPARAM parameter) {
    auto& windows = *reinterpret_cast<WindowCount*>(parameter);
    DWORD processID = 0;
    GetWindowThreadProcessId(window, &processID);
    if (processID == windows.processID)
        ++windows.count;
    EnumChildWindows(window, &CountWindow, parameter);
    return TRUE;
}

uint32_t CountWindows(HANDLE process) {
    WindowCount windows{GetProcessId(process)};
    EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&windows));
    return windows.count;
}

/// Zero with ERROR_CALL_NOT_IMPLEMENTED where the system keeps no such count.
uint32_t GetGuiCount(HANDLE process, DWORD kind, uint32_t (*countOtherwise)(HANDLE)) {
    SetLastError(ERROR_SUCCESS);
    const DWORD count = GetGuiResources(process, kind);
    return count == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED ? countOtherwise(process) : count;
}

} // namespace

int32_t GetSoakSteps(int32_t shortRun) {
    return static_cast<int32_t>(ReadNumber("ORN_SOAK_STEPS", static_cast<uint32_t>(shortRun)));
}

uint32_t GetSoakSeed() {
    return ReadNumber("ORN_SOAK_SEED", kDefaultSeed);
}

std::string GetSoakPictures() {
    return ReadText("ORN_SOAK_PICTURES");
}

size_t GetPeakBytes() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return std::max(memory.PeakPagefileUsage, memory.PeakWorkingSetSize);
}

ProcessUsage MeasureProcess(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    // The private commit: Windows also gives it as PrivateUsage, which Wine leaves at zero.
    return {GetGuiCount(process, GR_GDIOBJECTS, &CountGdiObjects), GetGuiCount(process, GR_USEROBJECTS, &CountWindows),
            memory.PagefileUsage};
}

std::ostream& operator<<(std::ostream& stream, const ProcessUsage& usage) {
    return stream << usage.gdiObjects << " GDI objects, " << usage.userObjects << " USER objects, "
                  << usage.privateBytes / 1024 << " KiB private";
}

void ExpectNoGrowth(const ProcessUsage& earlier, const ProcessUsage& later) {
    // For the report of a long run by hand.
    testing::Test::RecordProperty("usage", (testing::Message() << "from " << earlier << " to " << later).GetString());
    EXPECT_GT(earlier.gdiObjects, 0u) << "No GDI objects counted";
    EXPECT_GT(earlier.userObjects, 0u) << "No USER objects counted";
    EXPECT_LE(later.gdiObjects, earlier.gdiObjects + kHandleSlack) << "from " << earlier << " to " << later;
    EXPECT_LE(later.userObjects, earlier.userObjects + kHandleSlack) << "from " << earlier << " to " << later;
    EXPECT_LE(later.privateBytes, earlier.privateBytes + kMemorySlack) << "from " << earlier << " to " << later;
}

HangWatch::HangWatch(uint32_t seed)
    : mSeed(seed), mThread([this](const std::stop_token& stop) {
          using Clock = std::chrono::steady_clock;
          int32_t step = mStep;
          auto since = Clock::now();
          while (!stop.stop_requested()) {
              std::this_thread::sleep_for(std::chrono::milliseconds(100));
              if (mStep != step) {
                  step = mStep;
                  since = Clock::now();
              } else if (Clock::now() - since > std::chrono::milliseconds(kPatienceMs)) {
                  std::fprintf(stderr, "No answer at step %d of the stream with ORN_SOAK_SEED=%u\n", step, mSeed);
                  std::fflush(stderr);
                  TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
              }
          }
      }) {}

} // namespace Orn::Testing
