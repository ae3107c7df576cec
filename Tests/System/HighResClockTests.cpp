#include "ornframework/System/HighResClock.h"

#include "ornframework/System/Win32.h"

#include <gtest/gtest.h>

namespace Orn::Testing {
namespace {

TEST(HighResClock, StaysExactAfterAYearOfUptime) {
    constexpr int64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kYear = 365 * 24 * 3600;
    EXPECT_EQ(HighResClock::TicksToMicroseconds(kYear * kTicksPerSecond + 129, kTicksPerSecond),
              kYear * 1'000'000 + 12);
}

TEST(HighResClock, CountsMicroseconds) {
    const int64_t start = HighResClock::Microseconds();
    Sleep(30);
    const int64_t elapsed = HighResClock::Microseconds() - start;
    EXPECT_GT(elapsed, 10'000);
    EXPECT_LT(elapsed, 20'000'000);
}

} // namespace
} // namespace Orn::Testing
