#include "ornframework/Threading/EventPool.h"
#include "ornframework/Threading/Mutex.h"
#include "ornframework/Threading/SpinLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace Orn::Testing {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 2'000;

/// Counts under `withLock` on several threads, inviting a thread switch between each read and its write.
template <class WithLock> int CountTogether(WithLock withLock) {
    int count = 0;
    const auto increment = [&] {
        const int seen = count;
        if (seen % 64 == 0)
            std::this_thread::yield();
        count = seen + 1;
    };
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                withLock(increment);
        });
    }
    threads.clear();
    return count;
}

TEST(Locks, AMutexExcludesOtherThreadsButNotItsHolder) {
    Mutex mutex;
    const int count = CountTogether([&](auto action) {
        const MutexGuard outer(mutex);
        const MutexGuard inner(mutex);
        action();
    });
    EXPECT_EQ(count, kThreads * kRounds);
}

TEST(Locks, ASpinLockExcludesOtherThreadsAndWakesThem) {
    SpinLock lock;
    const int count = CountTogether([&](auto action) {
        const SpinLockGuard guard(lock);
        action();
    });
    EXPECT_EQ(count, kThreads * kRounds);
}

TEST(Events, OnlyAnAutomaticEventIsResetByLookingAtIt) {
    Event automatic(ResetMode::Automatic);
    TrafficLight light;
    EXPECT_EQ(automatic.Wait(0), WaitResult::TimedOut);
    automatic.Set();
    light.Set();
    EXPECT_TRUE(automatic.IsSet() && light.IsSet());
    EXPECT_FALSE(automatic.IsSet());
    EXPECT_TRUE(light.IsSet());
    light.Reset();
    EXPECT_FALSE(light.IsSet());
}

TEST(Events, APoolHandsOutEachSignalOnceLowestFirst) {
    const EventPool pool(3);
    pool[2]->Set();
    pool[1]->Set();
    EXPECT_EQ(pool.WaitAny(0), 1);
    EXPECT_EQ(pool.WaitAny(0), 2);
    EXPECT_EQ(pool.WaitAny(0), -1);
}

} // namespace
} // namespace Orn::Testing
