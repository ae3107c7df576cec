#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Core/Waiting.h"
#include "ornframework/ObjectBase/Holder.h"
#include "ornframework/System/Win32.h"
#include "ornframework/Threading/EventGatedThreader.h"
#include "ornframework/Threading/ThreadPool.h"

#include <gtest/gtest.h>
#include <utility>

namespace Orn::Testing {
namespace {

using enum ThreadPriority;
using Parameter = RCPtr<LRefCountedObject>;

class LJob : public LThreadWorker {
public:
    explicit LJob(std::function<void(const Parameter&)> action) : mAction(std::move(action)) {}

    Result Run(const Parameter& parameter) override {
        mAction(parameter);
        return kOk;
    }

private:
    std::function<void(const Parameter&)> mAction;
};

RCPtr<LThreadWorker> Job(std::function<void()> action) {
    return MakeRC<LJob>([action = std::move(action)](const Parameter&) { action(); });
}

[[nodiscard]] bool Comes(const Event& event) {
    return event.Wait(kPatienceMs) == WaitResult::Signalled;
}

class Threads : public testing::Test {
protected:
    ~Threads() override {
        EXPECT_TRUE(Eventually([&] { return Thread::GetLiveCount() == mThreadsBefore; }));
    }

    /// Occupies its thread from `mBlocked` until `mUnblock`.
    RCPtr<LThreadWorker> Blocker(std::function<void()> afterwards = [] {}) {
        return Job([this, afterwards = std::move(afterwards)] {
            mBlocked.Set();
            EXPECT_TRUE(Comes(mUnblock));
            afterwards();
        });
    }

    /// Waits until the calling thread of an earlier `RememberThread` has ended.
    bool RememberedThreadEnds() {
        const bool ended = WaitForSingleObject(mRemembered, kPatienceMs) == WAIT_OBJECT_0;
        CloseHandle(mRemembered);
        return ended;
    }
    void RememberThread() { mRemembered = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()); }

    LeakCheck mLeakCheck;
    const int32_t mThreadsBefore = Thread::GetLiveCount();
    Event mBlocked{ResetMode::Automatic};
    Event mUnblock{ResetMode::Automatic};
    Event mDone{ResetMode::Automatic};
    HANDLE mRemembered = nullptr;
};

TEST_F(Threads, AThreadRunsOnceWhenStartedOrWaitedFor) {
    std::atomic<int> runs = 0;
    Thread thread([&] {
        ++runs;
        return Comes(mUnblock) ? kOk : kFailure;
    });
    EXPECT_FALSE(thread.IsFinished());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(thread.Wait(0));
    EXPECT_FALSE(thread.Start());
    mUnblock.Set();
    EXPECT_TRUE(thread.Wait(kPatienceMs));
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_EQ(runs, 1);
}

TEST_F(Threads, AGatedThreaderRunsOnceForSetsThatComeTogetherAndNotWhenItEnds) {
    const RCPtr<LEvent> gate = LEvent::Create();
    const auto runs = MakeRC<LHolder<int>>();
    const auto job = MakeRC<LJob>([&](const Parameter& parameter) {
        const RCPtr<LHolder<int>> count(parameter);
        count->SetValue(count->GetValue() + 1);
        mBlocked.Set();
        EXPECT_TRUE(Comes(mUnblock));
    });
    RCPtr<LEventGatedThreader> threader = LEventGatedThreader::Create(gate, job, runs, Normal);

    gate->Set();
    ASSERT_TRUE(Comes(mBlocked));
    gate->Set();
    gate->Set();
    mUnblock.Set();
    ASSERT_TRUE(Comes(mBlocked));
    mUnblock.Set();
    threader = nullptr;
    EXPECT_EQ(runs->GetValue(), 2);
}

TEST_F(Threads, AThreaderTakesOneJobAtATimeAndIsIdleWhenItSaysDone) {
    RetriggerableThreader threader;
    const RCPtr<LEvent> done = LEvent::Create();
    const RCPtr<LThreadWorker> blocker = Blocker();
    done->Set();
    EXPECT_EQ(threader.Trigger(blocker, nullptr, done, Normal), kOk);
    EXPECT_FALSE(done->IsSet());
    EXPECT_EQ(threader.Trigger(blocker, nullptr, Normal), kFailure);

    mUnblock.Set();
    ASSERT_TRUE(Comes(*done));
    EXPECT_FALSE(threader.IsBusy());
    EXPECT_EQ(blocker->GetRefCount(), 1);

    threader.Stop();
    EXPECT_EQ(threader.Trigger(blocker, nullptr, Normal), kFailure);
}

TEST_F(Threads, AProxyKeepsItsTargetWhileInsideItAndRunsNothingOnceDetached) {
    int runs = 0;
    RCPtr<LThreadWorkerProxy<LJob>> proxy;
    const auto target = MakeRC<LJob>([&](const Parameter&) {
        ++runs;
        EXPECT_FALSE(proxy->Detach());
    });
    proxy = MakeRC<LThreadWorkerProxy<LJob>>(target, &LJob::Run);
    proxy->Run(nullptr);
    EXPECT_TRUE(proxy->Detach());
    EXPECT_EQ(proxy->Run(nullptr), kOk);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(target->GetRefCount(), 1);
}

TEST_F(Threads, APoolRunsItsBacklogByPriorityAndThenByAge) {
    const RCPtr<LThreadPool> pool = LThreadPool::Create(1, Highest);
    std::string order;
    pool->QueueWork(Blocker(), nullptr, Normal);
    pool->QueueWork(Job([&] { mDone.Set(); }), nullptr, Lowest);
    pool->QueueWork(Job([&] { order += 'A'; }), nullptr, Normal);
    pool->QueueWork(Job([&] { order += 'B'; }), nullptr, AboveNormal);
    pool->QueueWork(Job([&] { order += 'C'; }), nullptr, Normal);
    EXPECT_EQ(pool->GetPendingCount(), 4u);
    mUnblock.Set();
    ASSERT_TRUE(Comes(mDone));
    EXPECT_EQ(order, "BAC");
    pool->Shutdown();
}

TEST_F(Threads, APoolLosesNoJobThatManyThreadsQueue) {
    constexpr int kSenders = 4;
    constexpr int kJobsEach = 300;
    for (const uint32_t workers : {1, 3}) {
        const RCPtr<LThreadPool> pool = LThreadPool::Create(workers, Highest);
        std::atomic<int> runs = 0;
        const RCPtr<LThreadWorker> job = Job([&] {
            if (++runs == kSenders * kJobsEach)
                mDone.Set();
        });
        std::vector<std::jthread> senders(kSenders);
        for (std::jthread& sender : senders) {
            sender = std::jthread([&] {
                for (int i = 0; i < kJobsEach; ++i)
                    pool->QueueWork(job, nullptr, Normal);
            });
        }
        EXPECT_TRUE(Comes(mDone)) << runs << " ran on " << workers << " workers";
        senders.clear();
        pool->Shutdown();
    }
}

TEST_F(Threads, AJobMayShutItsOwnPoolDownWhichDropsTheBacklog) {
    const RCPtr<LThreadPool> pool = LThreadPool::Create(1, Highest);
    const RCPtr<LThreadWorker> neverRun = Job([] { ADD_FAILURE(); });
    pool->QueueWork(Blocker([&] {
                        pool->Shutdown();
                        mDone.Set();
                    }),
                    nullptr, Normal);
    pool->QueueWork(neverRun, nullptr, Normal);
    mUnblock.Set();
    ASSERT_TRUE(Comes(mDone));
    pool->QueueWork(neverRun, nullptr, Normal);
    LThreadPool::Create(0, Highest)->QueueWork(neverRun, nullptr, Normal);
    EXPECT_EQ(neverRun->GetRefCount(), 1);
}

TEST_F(Threads, APoolReleasedWithABacklogEndsOnItsQueueThreadWithoutWaitingForItself) {
    // The queue thread asks each job for its name as it hands the job over.
    struct LQueueThreadSpy : LJob {
        explicit LQueueThreadSpy(std::function<void()> onName)
            : LJob([](const Parameter&) {}), mOnName(std::move(onName)) {}
        String ToString() const override {
            mOnName();
            return L"spy";
        }
        std::function<void()> mOnName;
    };
    RCPtr<LThreadPool> pool = LThreadPool::Create(1, Highest);
    pool->QueueWork(Blocker(), nullptr, Normal);
    pool->QueueWork(MakeRC<LQueueThreadSpy>([&] {
                        RememberThread();
                        mDone.Set();
                    }),
                    nullptr, Normal);
    pool = nullptr;
    mUnblock.Set();
    ASSERT_TRUE(Comes(mDone));
    EXPECT_TRUE(RememberedThreadEnds());
}

} // namespace
} // namespace Orn::Testing
