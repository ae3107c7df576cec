#include "ornframework/Notification/NotificationHandler.h"

#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/Core/ThrownText.h"

namespace Orn::Testing {

/// Sends and receives through virtual bases, as a control does.
class LBaseWidget : public virtual LNotificationDistributor, public virtual LNotificationClient {
public:
    Result OnBase() {
        log += "base ";
        return kHandled;
    }

    std::string log;
    bool enabled = true;
    LNotificationHandler<LBaseWidget> baseHandler{*this};

protected:
    bool AreNotificationsEnabled() const override { return enabled; }
};

class LWidget final : public LBaseWidget {
public:
    Result OnDerived(const RCPtr<LNotificationDistributor>& sender, const RCPtr<LNotification>&) {
        log += sender ? "derived " : "direct ";
        return action();
    }

    Result OnNumber(const RCPtr<LNotification>& notification) {
        log += std::to_string(NumberOf(notification));
        return kHandled;
    }

    std::function<Result()> action = [] { return kHandled; };
    LNotificationHandler<LWidget> handler{*this};
};

namespace {

class NotificationHandler : public testing::Test {
protected:
    std::string Hear(const RCPtr<LNotificationDistributor>& sender, NotificationId id = kNidPing) {
        sender->Dispatch(id, Number(1));
        return std::exchange(mWidget->log, {});
    }

    /// The base class binds last, so that the order of binding cannot pass for the order of the chain.
    void BindBothLevels() {
        mWidget->handler.AddHandler(&LWidget::OnDerived, mSender, kNidPing);
        mWidget->baseHandler.AddHandler(&LBaseWidget::OnBase, mSender, kNidPing);
    }

    LeakCheck mLeakCheck;
    RCPtr<LNotificationDistributor> mSender = MakeRC<LNotificationDistributor>();
    RCPtr<LWidget> mWidget = MakeRC<LWidget>();
};

TEST_F(NotificationHandler, TheChainRunsFromTheMostDerivedClassUntilOneHandlesIt) {
    BindBothLevels();
    EXPECT_EQ(Hear(mSender), "derived ");

    mWidget->action = [] { return kNotHandled; };
    EXPECT_EQ(Hear(mSender), "derived base ");

    mWidget->action = [] { return kFailure; };
    EXPECT_EQ(mWidget->Receive(mSender, LNotification::Create(kNidPing)), kFailure);
    EXPECT_EQ(mWidget->Receive(mSender, LNotification::Create(kNidPong)), kNotHandled);
    EXPECT_EQ(mWidget->log, "derived ");
}

TEST_F(NotificationHandler, NothingRunsFromTheMomentNotificationsAreDisabled) {
    BindBothLevels();
    mWidget->action = [&] {
        mWidget->enabled = false;
        return kNotHandled;
    };
    EXPECT_EQ(Hear(mSender), "derived ");
    EXPECT_EQ(Hear(mSender), "");
}

TEST_F(NotificationHandler, EachSenderAndIdHasABindingOfItsOwnAndTheFirstStays) {
    auto& handler = mWidget->handler;
    EXPECT_EQ(handler.AddHandler(&LWidget::OnDerived, mSender, kNidPing), kOk);
    EXPECT_EQ(handler.AddHandler(&LWidget::OnNumber, mSender, kNidPing), kOk);
    handler.AddHandler(&LWidget::OnNumber, mSender, kNidPong);
    handler.AddHandler(&LWidget::OnBase, mWidget, kNidPing);
    EXPECT_EQ(Hear(mSender), "derived ");
    EXPECT_EQ(Hear(mSender, kNidPong), "1");

    EXPECT_EQ(mWidget->RemoveHandler(mSender, kNidPing), kOk);
    EXPECT_EQ(mWidget->RemoveHandler(mSender, kNidPing), kNothingToDo);
    EXPECT_EQ(Hear(mSender), "");
    EXPECT_EQ(Hear(mWidget), "base ");

    EXPECT_EQ(handler.AddHandler(&LWidget::OnBase, nullptr, kNidPing), kInvalidArgument);
    EXPECT_EQ(handler.AddHandler(&LWidget::OnBase, mSender, {}), kFailure);
    EXPECT_EQ(handler.AddHandler(&LWidget::OnBase, {}), kFailure);
}

TEST_F(NotificationHandler, ABindingWithoutASenderHearsOnlyWhatIsSentStraightToItsOwner) {
    mWidget->handler.AddHandler(&LWidget::OnDerived, kNidPing);
    mWidget->Subscribe(mSender, kNidPing);
    EXPECT_EQ(Hear(mSender), "");

    SendNotificationToReceiver(mWidget, kNidPing);
    SendNotificationToReceiver(mWidget, {});
    SendNotificationToReceiver(nullptr, kNidPing);
    EXPECT_EQ(mWidget->log, "direct ");
}

TEST_F(NotificationHandler, ADetachingSenderErasesItsBindingsAtEveryLevel) {
    BindBothLevels();
    mSender->DetachAllClients();

    mWidget->Subscribe(mSender, kNidPing);
    EXPECT_EQ(Hear(mSender), "");
}

TEST_F(NotificationHandler, AnOperationMayEraseItsBindingAndDropItsOwner) {
    BindBothLevels();
    mWidget->action = [&] {
        mWidget->RemoveHandler(mSender, kNidPing);
        mWidget = nullptr;
        return kNotHandled;
    };
    mSender->Dispatch(kNidPing);
    EXPECT_EQ(mLeakCheck.GetLiveObjects().size(), 2u) << "the sender and its pool";
}

TEST_F(NotificationHandler, ADisablerLiftsOneBindingAndRestoresItAsItWas) {
    mWidget->handler.AddHandler(&LWidget::OnDerived, mSender, kNidPing);
    mWidget->handler.AddHandler(&LWidget::OnNumber, mSender, kNidPong);
    {
        const CAutoNotificationDisabler disabler(mWidget->handler, mSender, kNidPing);
        EXPECT_FALSE(mWidget->handler.HasBinding(mSender, kNidPing));
        EXPECT_EQ(mSender->Dispatch(kNidPing), kNothingToDo);
        EXPECT_EQ(Hear(mSender, kNidPong), "1");
    }
    EXPECT_EQ(Hear(mSender), "derived ");

    mWidget->Subscribe(mSender, kNidPing, Delivery::LatestOnly);
    { const CAutoNotificationDisabler disabler(mWidget->handler, mSender, kNidPing); }
    Delivery delivery = Delivery::Every;
    mSender->GetClientFlags(mWidget, kNidPing, delivery);
    EXPECT_EQ(delivery, Delivery::LatestOnly);
}

TEST_F(NotificationHandler, ADisablerRaisesWithoutABindingOrASubscription) {
    const auto disable = [&] { const CAutoNotificationDisabler disabler(mWidget->handler, mSender, kNidPing); };
    const std::string text = "Failed Result : OrnRESULT = 80004005 : "
                             "Orn::CAutoNotificationDisabler<class Orn::Testing::LWidget>::CAutoNotificationDisabler : "
                             R"(ornframework\notification\NotificationHandler : Line )";
    EXPECT_EQ(ThrownText<FailedResultException>(disable), text + "247");

    BindBothLevels();
    mWidget->UnsubscribeAll();
    EXPECT_EQ(ThrownText<FailedResultException>(disable), text + "248");
}

} // namespace
} // namespace Orn::Testing
