#pragma once

// Long seeded streams of random input, and what a process holds of the system while it takes them.

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Point.h"

#include <atomic>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <thread>

namespace Orn::Testing {

/// `shortRun` steps, which every run of the tests can afford, unless ORN_SOAK_STEPS asks for another number.
int32_t GetSoakSteps(int32_t shortRun);

/// ORN_SOAK_SEED, else a fixed seed: a failure names its seed, and setting that repeats the run.
uint32_t GetSoakSeed();

/// ORN_SOAK_PICTURES, the one kind of picture that a soak of pictures takes, or empty for every kind.
std::string GetSoakPictures();

/// The most memory that the process has held at once so far: its peak commit, or its peak working set where that is
/// larger, since Wine gives the commit of the moment as its peak.
size_t GetPeakBytes();

class SoakRandom {
public:
    explicit SoakRandom(uint32_t seed) : mEngine(seed) {}

    /// From `low` to `high`, both included.
    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(mEngine); }
    size_t Below(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(mEngine); }
    bool OneIn(int32_t count) { return Between(1, count) == 1; }
    /// Each side between those of `smallest` and `largest`, both included.
    SizeI SizeBetween(const SizeI& smallest, const SizeI& largest) {
        return {Between(smallest.width, largest.width), Between(smallest.height, largest.height)};
    }

    template <class T, size_t N> const T& Pick(const T (&choices)[N]) { return choices[Below(N)]; }

private:
    std::mt19937 mEngine;
};

/// What a process holds that a leak makes grow. Where the system does not count the objects for another process,
/// they are counted here: GDI objects in the process's table of them, USER objects as its windows.
struct ProcessUsage {
    uint32_t gdiObjects = 0;
    uint32_t userObjects = 0;
    /// Committed private memory.
    size_t privateBytes = 0;
};

/// The process handle needs PROCESS_QUERY_INFORMATION and PROCESS_VM_READ.
ProcessUsage MeasureProcess(HANDLE process);

std::ostream& operator<<(std::ostream& stream, const ProcessUsage& usage);

/// Fails the running test when `later` holds more than `earlier` beyond what caches and the heap's slack explain.
void ExpectNoGrowth(const ProcessUsage& earlier, const ProcessUsage& later);

/// Ends the process with a message naming the seed and the step when a step takes longer than kPatienceMs: a test that
/// hangs would otherwise only meet the timeout of the whole program, with nothing to repeat it by.
class HangWatch {
public:
    explicit HangWatch(uint32_t seed);

    void Reached(int32_t step) { mStep = step; }

private:
    const uint32_t mSeed;
    std::atomic<int32_t> mStep = 0;
    std::jthread mThread;
};

} // namespace Orn::Testing
