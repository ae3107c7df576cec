#include "Tests/Support/Core/NotificationFixture.h"

namespace Orn::Testing {
namespace {

class NotificationDistributor : public NotificationFixture {
protected:
    RCPtr<LNotificationDistributor> mSender = MakeRC<LNotificationDistributor>();
    RCPtr<LNotificationClient> mA, mB, mC;
};

TEST_F(NotificationDistributor, DeliversToTheClientsOfTheIdNewestFirst) {
    mA = Listen(mSender, kNidPing, 'a');
    mB = Listen(mSender, kNidPong, 'b');
    mC = Listen(mSender, kNidPing, 'c');

    EXPECT_EQ(mSender->Dispatch(kNidPing, Number(7)), kOk);
    EXPECT_EQ(TakeLog(), "c7a7");

    EXPECT_EQ(mB->Unsubscribe(mSender, kNidPong), kOk);
    EXPECT_EQ(mSender->Dispatch(kNidPong), kNothingToDo);
    EXPECT_EQ(mSender->Dispatch(GetNotificationID(L"NID_UNHEARD")), kNothingToDo);
    EXPECT_EQ(mSender->Dispatch(nullptr), kInvalidArgument);
    EXPECT_EQ(mSender->Dispatch(NotificationId()), kInvalidArgument);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(NotificationDistributor, SubscribingAgainOnlyChangesTheDelivery) {
    mA = Listen(mSender, kNidPing, 'a');
    EXPECT_EQ(mA->Subscribe(mSender, kNidPing, Delivery::LatestOnly), kNidPing);

    Delivery delivery = Delivery::Every;
    EXPECT_EQ(mSender->GetClientFlags(mA, kNidPing, delivery), kOk);
    EXPECT_EQ(delivery, Delivery::LatestOnly);
    EXPECT_EQ(mSender->GetClientFlags(mA, kNidPong, delivery), kFailure);

    mSender->Dispatch(kNidPing);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(mA->UnsubscribeAll(), 1);
}

TEST_F(NotificationDistributor, RefusesMissingArgumentsAndKeepsItsBooks) {
    mA = Listen(nullptr, kNidPing, 'a');
    EXPECT_FALSE(mA->Subscribe(nullptr, kNidPing));
    EXPECT_FALSE(mA->Subscribe(mSender, {}));
    EXPECT_EQ(mA->Unsubscribe(nullptr, kNidPing), kNothingToDo);

    mA->Subscribe(mSender, kNidPing);
    EXPECT_EQ(mA->Unsubscribe(nullptr, kNidPing), kInvalidArgument);
    EXPECT_EQ(mA->Unsubscribe(mSender, {}), kInvalidArgument);
    EXPECT_EQ(mA->Unsubscribe(mSender, kNidPong), kNothingToDo);
    EXPECT_EQ(mSender->RegisterClient(nullptr, kNidPing, Delivery::Every), kInvalidArgument);
    EXPECT_EQ(mSender->RegisterClient(mA, {}, Delivery::Every), kNothingToDo);
    EXPECT_EQ(mSender->UnregisterClient(mA, {}), kInvalidArgument);
    EXPECT_EQ(mSender->UnregisterClientFromAll(nullptr), kInvalidArgument);
    EXPECT_EQ(mA->GetInternalRefCount(), 1);
    EXPECT_EQ(mSender->GetInternalRefCount(), 1);
}

TEST_F(NotificationDistributor, ClientsThatLeaveOrJoinDuringADeliveryMissItAndTheRestHearItOnce) {
    mA = Listen(mSender, kNidPing, 'a');
    mB = Listen(mSender, kNidPing, 'b');
    RCPtr<LNotificationClient> newcomer;
    mC = Listen(mSender, kNidPing, 'c', [&] {
        mB = nullptr;
        mC = nullptr;
        newcomer = Listen(mSender, kNidPing, 'n');
    });
    const auto last = Listen(mSender, kNidPing, 'd');

    mSender->Dispatch(kNidPing);
    EXPECT_EQ(TakeLog(), "dca");
    mSender->Dispatch(kNidPing);
    EXPECT_EQ(TakeLog(), "nda");
}

TEST_F(NotificationDistributor, ANestedDispatchOfTheSameIdLeavesTheOuterOneWhole) {
    bool nested = false;
    mA = Listen(mSender, kNidPing, 'a');
    mB = Listen(mSender, kNidPing, 'b', [&] {
        if (!std::exchange(nested, true))
            mSender->Dispatch(kNidPing, Number(2));
    });

    mSender->Dispatch(kNidPing, Number(1));
    EXPECT_EQ(TakeLog(), "b1b2a2a1");
}

TEST_F(NotificationDistributor, OutlivesADeliveryInWhichEveryoneLetsGoOfIt) {
    mA = Listen(mSender, kNidPing, 'a', [&] {
        mSender = nullptr;
        mA->UnsubscribeAll();
        EXPECT_EQ(mLeakCheck.GetLiveObjects().size(), 4u) << "distributor, pool, client and notification";
    });

    EXPECT_EQ(mSender.Get()->Dispatch(kNidPing), kOk);
    EXPECT_EQ(mLeakCheck.GetLiveObjects().size(), 1u);
}

TEST_F(NotificationDistributor, LivesOnThroughItsRegistrationsAndGoesWithTheLast) {
    mA = Listen(mSender, kNidPing, 'a');
    mA->Subscribe(mSender, kNidPong);
    mA->Subscribe(MakeRC<LNotificationDistributor>(), kNidPing);
    LNotificationDistributor* const sender = mSender.Get();
    mSender = nullptr;
    sender->Dispatch(kNidPong);
    EXPECT_EQ(TakeLog(), "a");

    EXPECT_EQ(mA->UnsubscribeAll(), 3);
    EXPECT_EQ(mLeakCheck.GetLiveObjects().size(), 1u);
}

TEST_F(NotificationDistributor, DetachingEndsEverySubscriptionToItAndNoOther) {
    const auto other = MakeRC<LNotificationDistributor>();
    mA = Listen(mSender, kNidPing, 'a');
    mB = Listen(mSender, kNidPing, 'b');
    mB->Subscribe(mSender, kNidPong);
    mB->Subscribe(other, kNidPing);

    EXPECT_EQ(mSender->DetachAllClients(), kOk);
    EXPECT_EQ(mSender->GetRefCount(), 1);
    EXPECT_FALSE(mSender->IsClientRegistered(mB));
    mSender = nullptr;
    EXPECT_EQ(mA->UnsubscribeAll(), 0);
    EXPECT_EQ(mB->UnsubscribeAll(), 1);
}

TEST_F(NotificationDistributor, APoolDeliversToAChosenClientAndTellsWhereItNowStands) {
    mA = Listen(mSender, kNidPing, 'a');
    mB = Listen(mSender, kNidPing, 'b', [&] { mA = nullptr; });
    mC = Listen(mSender, kNidPing, 'c');
    EXPECT_FALSE(mSender->FindClientPool(kNidPong));
    const auto pool = mSender->FindClientPool(kNidPing);
    EXPECT_EQ(pool->GetClient(1), mB);
    EXPECT_FALSE(pool->GetClient(3));

    const auto notification = LNotification::Create(kNidPing);
    EXPECT_EQ(pool->DeliverToClient(mSender, 2, notification), 2);
    EXPECT_EQ(pool->DeliverToClient(mSender, 1, notification), 0);
    EXPECT_EQ(pool->DeliverToClient(mSender, 5, notification), 2);
    EXPECT_EQ(TakeLog(), "cb");
}

} // namespace
} // namespace Orn::Testing
