#include "Tests/Support/Core/NotificationFixture.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/ObjectBase/ScopeExit.h"

#include <array>
#include <stdexcept>
#include <thread>

namespace Orn::Testing {
namespace {

class NotificationQueue : public NotificationFixture {
protected:
    ~NotificationQueue() override { LNotificationCenterManager::ReleaseInstance(); }

    void PostNumbers(std::initializer_list<int> numbers) {
        for (const int number : numbers)
            mCenter->CreateAndPost(kNidPing, Number(number));
    }

    RCPtr<LNotificationCenter> mCenter = LNotificationCenter::Create(L"test");
};

TEST_F(NotificationQueue, LatestOnlyClientsHearJustTheLastOfWhatWasPosted) {
    const auto a = Listen(mCenter, kNidPing, 'a', {}, Delivery::LatestOnly);
    const auto b = Listen(mCenter, kNidPing, 'b');
    const auto c = Listen(mCenter, kNidPing, 'c', {}, Delivery::LatestOnly);
    PostNumbers({1, 2, 3});
    EXPECT_EQ(TakeLog(), "");

    EXPECT_FALSE(mCenter->ProcessQueue(false));
    EXPECT_EQ(TakeLog(), "b1b2c3b3a3");
}

TEST_F(NotificationQueue, EachNotificationOfADrainGoesToThoseWhoListenForItsIdByThen) {
    RCPtr<LNotificationClient> b;
    const auto a = Listen(mCenter, kNidPing, 'a', [&] {
        if (!b)
            b = Listen(mCenter, kNidIdle, 'b');
    });
    int number = 0;
    for (const NotificationId id :
         {kNidIdle, kNidPing, kNidIdle, kNidIdle, GetNotificationID(L"NID_UNHEARD"), kNidPing})
        mCenter->CreateAndPost(id, Number(++number));

    mCenter->ProcessQueue(false);
    EXPECT_EQ(TakeLog(), "a2b3b4a6");
}

TEST_F(NotificationQueue, ANotificationCannotBePostedAgainUntilItIsDeliveredOrDiscarded) {
    const auto notification = LNotification::Create(kNidPing);
    const auto a = Listen(mCenter, kNidPing, 'a', [&] { EXPECT_EQ(mCenter->Post(notification), kInvalidArgument); });
    EXPECT_EQ(mCenter->Post(nullptr), kInvalidArgument);
    EXPECT_EQ(mCenter->Post(notification), kOk);
    EXPECT_EQ(mCenter->Post(notification), kInvalidArgument);
    mCenter->ProcessQueue(false);

    EXPECT_EQ(mCenter->Post(notification), kOk);
    EXPECT_FALSE(mCenter->DiscardAll());
    EXPECT_FALSE(notification->IsQueued());
    EXPECT_EQ(TakeLog(), "a");
}

TEST_F(NotificationQueue, WhatAClientPostsWaitsForTheNextDrainEvenIfItDrainsItself) {
    const auto idle = Listen(mCenter, kNidIdle, 'i');
    const auto a = Listen(mCenter, kNidPing, 'a', [&] {
        PostNumbers({9});
        mCenter->ProcessQueue(true);
    });
    PostNumbers({1, 2});

    EXPECT_TRUE(mCenter->ProcessQueue(false));
    EXPECT_EQ(TakeLog(), "a1ia2i");
}

TEST_F(NotificationQueue, ADrainSurvivesAClientThatEmptiesTheQueueOrThrows) {
    std::function<void()> action = [&] { mCenter->DiscardAll(); };
    const auto a = Listen(mCenter, kNidPing, 'a', [&] { action(); });
    PostNumbers({1, 2});
    EXPECT_FALSE(mCenter->ProcessQueue(false));

    action = [] { throw std::runtime_error("client"); };
    const auto notification = LNotification::Create(kNidPing, Number(3));
    mCenter->Post(notification);
    PostNumbers({4});
    EXPECT_THROW(mCenter->ProcessQueue(false), std::runtime_error);
    EXPECT_FALSE(notification->IsQueued());

    action = [] {};
    EXPECT_FALSE(mCenter->ProcessQueue(false));
    EXPECT_EQ(TakeLog(), "a1a3a4");
}

TEST_F(NotificationQueue, ACentreThatIsDroppedDuringItsDrainFinishesAndThenDetachesItsClients) {
    const auto a = Listen(mCenter, kNidPing, 'a', [&] { mCenter = nullptr; });
    PostNumbers({1, 2});

    mCenter.Get()->ProcessQueue(true);
    EXPECT_EQ(TakeLog(), "a1a2");
    EXPECT_EQ(mLeakCheck.GetLiveObjects().size(), 1u);
}

TEST_F(NotificationQueue, AcceptsPostsOnlyBetweenSetDistributorAndDetach) {
    const auto queue = MakeRC<LNotificationQueue>();
    const auto notification = LNotification::Create(kNidPing);
    const auto a = Listen(mCenter, kNidPing, 'a');
    a->Subscribe(mCenter, kNidIdle);
    EXPECT_EQ(queue->SetDistributor(nullptr), kOk);
    EXPECT_EQ(queue->Post(notification), kFailure);

    EXPECT_EQ(queue->SetDistributor(mCenter), kOk);
    EXPECT_EQ(queue->SetDistributor(mCenter), kFailure);
    EXPECT_EQ(queue->Post(notification), kOk);

    queue->Detach();
    EXPECT_EQ(queue->Post(notification), kFailure);
    EXPECT_EQ(queue->SetDistributor(mCenter), kFailure);
    EXPECT_FALSE(queue->ProcessQueue(true));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(NotificationQueue, ThePostingReceiverPostsCopiesUntilTheQueueGoes) {
    const auto a = Listen(mCenter, kNidPing, 'a');
    const auto receiver = mCenter->GetPostingReceiver();
    const auto notification = LNotification::Create(kNidPing, Number(1));
    receiver->Receive(nullptr, notification);
    receiver->Receive(nullptr, notification);
    mCenter->ProcessQueue(false);
    EXPECT_EQ(TakeLog(), "a1a1");

    mCenter = nullptr;
    EXPECT_EQ(receiver->Receive(nullptr, notification), kFailure);
}

TEST_F(NotificationQueue, TheManagerMakesOneCentreANameAndDrainsTheNewestFirst) {
    const auto& manager = LNotificationCenterManager::GetInstance();
    const auto application = GetApplicationNotificationCenter();
    EXPECT_EQ(manager->GetCenter(L"application"), application);
    EXPECT_FALSE(manager->FindCenter(L"Application"));
    EXPECT_FALSE(manager->GetCenter(L""));

    const auto newer = manager->GetCenter(L"newer");
    const auto a = Listen(application, kNidIdle, 'a', [&] { newer->CreateAndPost(kNidPing); });
    const auto n = Listen(newer, kNidIdle, 'n');
    EXPECT_TRUE(manager->ProcessAllQueues(true));
    EXPECT_FALSE(manager->ProcessAllQueues(false));
    EXPECT_EQ(TakeLog(), "na");

    LNotificationCenterManager::ReleaseInstance();
    EXPECT_NE(GetApplicationNotificationCenter(), application);
}

constexpr int kSenders = 8;
constexpr int kPostsEach = 100'000;

/// Expects every sender's numbers in order, on the thread that made it.
class LOrderChecker final : public LNotificationClient {
public:
    void ListenTo(const RCPtr<LNotificationDistributor>& sender) {
        mHandler.AddHandler(&LOrderChecker::OnPing, sender, kNidPing);
    }

    std::atomic<int> received = 0;
    int wrong = 0;

private:
    Result OnPing(const RCPtr<LNotification>& notification) {
        const int number = NumberOf(notification);
        if (number % kPostsEach != mExpected.at(number / kPostsEach)++ || std::this_thread::get_id() != mThread)
            ++wrong;
        ++received;
        return kHandled;
    }

    std::array<int, kSenders> mExpected{};
    const std::thread::id mThread = std::this_thread::get_id();
    LNotificationHandler<LOrderChecker> mHandler{*this};
};

TEST(NotificationThreads, PostsOfEightWorkersArriveOnceAndInOrderWhileClientsComeAndGo) {
    const LeakCheck leakCheck;
    LNotification::SetPoolingEnabled(true);
    const ScopeExit poolingOff([] { LNotification::SetPoolingEnabled(false); });
    const auto center = LNotificationCenter::Create(L"test");
    const auto checker = MakeRC<LOrderChecker>();
    checker->ListenTo(center);
    {
        const std::jthread churn([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                // The first latest-only client changes the way of every later post.
                const bool secondHalf = checker->received > kSenders * kPostsEach / 2;
                const auto client = MakeRC<LCallbackClient>([](const RCPtr<LNotification>&) {});
                client->Subscribe(center, kNidPing, secondHalf ? Delivery::LatestOnly : Delivery::Every);
                std::this_thread::yield();
            }
        });
        std::atomic<int> busySenders = kSenders;
        std::vector<std::jthread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&, sender] {
                for (int i = 0; i < kPostsEach; ++i)
                    center->CreateAndPost(kNidPing, Number(sender * kPostsEach + i));
                --busySenders;
            });
        }
        while (busySenders > 0) {
            if (!center->ProcessQueue(false))
                std::this_thread::yield();
        }
        center->ProcessQueue(false);
    }
    EXPECT_EQ(checker->received, kSenders * kPostsEach);
    EXPECT_EQ(checker->wrong, 0);
}

} // namespace
} // namespace Orn::Testing
