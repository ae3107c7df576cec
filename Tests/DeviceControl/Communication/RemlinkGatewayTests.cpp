#include "DeviceControl/Communication/RemlinkGateway.h"

#include "Tests/DeviceControl/Communication/ValueLog.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Gateway : public RemlinkFixture {
protected:
    /// Connected. Its batches are logged, and then `action` runs.
    RCPtr<LRemlinkGateway> Listen(uint32_t device, std::function<void()> action = {}) {
        auto gateway = LRemlinkGateway::GetGateway(DeviceID(device));
        mClients.push_back(
            MakeRC<LCallbackClient>([this, action = std::move(action)](const RCPtr<LNotification>& notification) {
                const Array<ParamValue> entries = notification->GetParameterAs<LWrapper<ParamValues>>()->GetEntries();
                mLog.Add(entries);
                if (action)
                    action();
            }));
        mClients.back()->Subscribe(gateway, kNidRemlinkParamChange);
        EXPECT_EQ(gateway->Connect(), kOk);
        return gateway;
    }

    void WaitForTheLastGateway() {
        EXPECT_TRUE(Eventually([this] { return !mRemlink.TakeCalls("ReleaseAll").empty(); }));
    }

    ValueLog mLog;
    std::vector<RCPtr<LNotificationClient>> mClients;
};

TEST_F(Gateway, IsSharedByDeviceAndDiesWithItsLastUser) {
    auto first = Listen(2);
    auto same = LRemlinkGateway::GetGateway(DeviceID(2));
    auto other = Listen(3);
    EXPECT_EQ(first, same);
    EXPECT_NE(first, other);
    mRemlink.TakeCalls();

    first = nullptr;
    EXPECT_THAT(mRemlink.TakeCalls(), IsEmpty());
    same = nullptr;
    EXPECT_THAT(mRemlink.TakeCalls(), ElementsAre("DisconnectDevice 2"));
    EXPECT_FALSE(LRemlinkGateway::GetGateway(DeviceID(2))->FindClientPool(kNidRemlinkParamChange));

    mRemlink.TakeCalls();
    other = nullptr;
    EXPECT_THAT(mRemlink.TakeCalls(), ElementsAre("DisconnectDevice 3", "ReleaseAll"));
}

TEST_F(Gateway, AStaticQueryKeepsTheLibraryOnlyForAGateway) {
    Array<Variant> ids;
    EXPECT_GE(LRemlinkGateway::FindRemoteDevices({}, ids), 0);
    EXPECT_THAT(mRemlink.TakeCalls(), ElementsAre("FindRemoteDevices 0 0", "ReleaseAll"));

    const auto gateway = LRemlinkGateway::GetGateway(DeviceID(2));
    mRemlink.Fail("FindRemoteDevices", -77);
    EXPECT_EQ(LRemlinkGateway::RefreshRemoteDevices({}, ids), -77);
    EXPECT_EQ(ids.GetCount(), 3u);
    EXPECT_GE(LRemlinkGateway::RefreshRemoteDevices({GUID{}}, ids), 0);
    EXPECT_TRUE(ids.IsEmpty());

    DeviceInfo info;
    EXPECT_EQ(LRemlinkGateway::GetDeviceInfo(DeviceID(3), info, 1), kOk);
    EXPECT_THAT(mRemlink.TakeCalls(),
                ElementsAre("FindRemoteDevices 0 1", "FindRemoteDevices 1 1", "GetDeviceInfo 3 1"));
}

TEST_F(Gateway, DispatchesABurstInOrderAndDropsWhatIsNotItsOwn) {
    auto gateway = Listen(2);
    gateway->ConnectDevice(DeviceID(3));
    std::vector<ParamValue> expected;
    for (int32_t number = 0; number < 2000; ++number) {
        expected.push_back(Value(1, number));
        mRemlink.Send(2, Batch({expected.back()}));
        mRemlink.Send(3, Batch({Value(3, number)}));
    }
    EXPECT_TRUE(mLog.Take(expected.size()) == expected);
    gateway = nullptr;
    WaitForTheLastGateway();
}

TEST_F(Gateway, AClientMayDropTheLastReferenceWithBatchesWaiting) {
    Event mayRelease(ResetMode::Manual);
    RCPtr<LRemlinkGateway> gateway;
    gateway = Listen(2, [&] {
        mayRelease.Wait(kPatienceMs);
        gateway = nullptr;
    });
    for (int32_t number = 0; number < 3; ++number)
        mRemlink.Send(2, Batch({Value(1, number)}));
    mRemlink.WaitForCallbacks();
    mayRelease.Set();

    WaitForTheLastGateway();
    EXPECT_FALSE(mRemlink.IsConnected(2));
    EXPECT_THAT(mLog.Take(), ElementsAre(Value(1, 0)));
}

TEST_F(Gateway, CancelAllEndsDeliveryAndLeavesTheGatewayUsable) {
    Event cancelled(ResetMode::Manual);
    auto gateway = Listen(2, [&] {
        LRemlinkGateway::CancelAll();
        cancelled.Set();
    });
    auto other = Listen(3);
    mRemlink.Send(2, Batch({Value(1, 1)}));
    mRemlink.Send(2, Batch({Value(1, 2)}));
    EXPECT_EQ(cancelled.Wait(kPatienceMs), WaitResult::Signalled);

    // Connecting again does not bring delivery back.
    other->Connect();
    EXPECT_EQ(other->SetDeviceName(Variant::FromString("Attic")), kOk);
    mRemlink.WaitForCallbacks();
    gateway = other = nullptr;
    WaitForTheLastGateway();
    EXPECT_THAT(mLog.Take(), ElementsAre(Value(1, 1)));
}

} // namespace
} // namespace Orn::Testing
