#include "DeviceControl/Communication/ServerParamAccessor.h"

#include "Tests/DeviceControl/Communication/ValueLog.h"
#include "Tests/Support/Core/NotificationFixture.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr uint32_t kDevice = 2;

class Accessor : public RemlinkFixture {
protected:
    static RCPtr<LNotificationClient> Subscribe(const RCPtr<LServerParamAccessor>& accessor,
                                                std::function<void(const ParamValue&)> onChange) {
        const auto client =
            MakeRC<LCallbackClient>([onChange = std::move(onChange)](const RCPtr<LNotification>& notification) {
                const auto change = notification->GetParameterAs<LAccessorParamChange>();
                onChange({change->first, change->second});
            });
        client->Subscribe(accessor, kNidServerParamAccessorParamChange);
        return client;
    }

    RCPtr<LNotificationClient> Log(const RCPtr<LServerParamAccessor>& accessor) {
        return Subscribe(accessor, [this](const ParamValue& value) { mLog.Add({&value, 1}); });
    }

    ValueLog mLog;
    Variant mValue;
    DeviceInfo mInfo;
};

TEST_F(Accessor, RelaysEachWellFormedEntryWhileForwarding) {
    // The gateway serves its newest client first, so the silent one has had each batch that the other relays.
    const auto accessor = LServerParamAccessor::Create(DeviceID(kDevice));
    const auto silent = LServerParamAccessor::Create(DeviceID(kDevice));
    const RCPtr<LNotificationClient> clients[] = {Log(accessor), Log(silent)};
    accessor->EnableForwarding(true);

    const ParamValue keyed{{5, Variant(1u)}, Variant::FromString("Keys")};
    const uint32_t overlongRecord[] = {0xFFFFFFF0, 1, static_cast<uint32_t>(VariantKind::Array), 0};
    Variant truncated;
    truncated.SetValue(VariantKind::Array, overlongRecord, sizeof overlongRecord);
    const Variant mixed = Variant::FromArray(
        {Variant(3), ParamValues::MakeEntry(1, Variant(), Variant(7)), Variant::FromArray({Variant(1), Variant(2)})});
    for (const Variant& batch : {Variant(), Variant::FromString("no batch"), truncated, mixed})
        mRemlink.Send(kDevice, batch);
    mRemlink.Send(kDevice, Batch({Value(-2, 1), keyed, Value(1, 8)}));

    EXPECT_THAT(mLog.Take(4), ElementsAre(Value(1, 7), Value(-2, 1), keyed, Value(1, 8)));
    EXPECT_EQ(MakeRC<LAccessorParamChange>(ParamDescriptor(-2), mValue)->ToString(), L"4294967294");
}

TEST_F(Accessor, ReachesItsDeviceUntilItVanishesAndAgainAfterItReturns) {
    const auto accessor = LServerParamAccessor::Create(DeviceID(kDevice));
    const ParamValue interval = Value(1, 250);
    EXPECT_EQ(accessor->SetParamValue(interval.descriptor, interval.value), kOk);
    EXPECT_TRUE(accessor->IsDeviceConnected(0));
    EXPECT_EQ(accessor->GetDeviceInfo(mInfo, 1), kOk);
    EXPECT_THAT(mRemlink.TakeCalls(),
                ElementsAre("ConnectDevice 2", "SetParamValue 2 1", "IsDeviceConnected 2 0 500", "GetDeviceInfo 2 1"));

    mRemlink.RemoveDevice(kDevice);
    EXPECT_FALSE(accessor->Connect());
    EXPECT_TRUE(Failed(accessor->RequestParamValue(interval.descriptor)));
    EXPECT_THAT(mRemlink.TakeCalls("Find"), IsEmpty());

    mRemlink.RestoreDevice(kDevice);
    EXPECT_TRUE(accessor->Connect());
    EXPECT_EQ(accessor->GetParamValue(interval.descriptor, mValue), kOk);
    EXPECT_EQ(mValue, interval.value);
}

TEST_F(Accessor, SearchesAndTriesOnceMoreForADeviceThatTheLibraryHasLost) {
    const std::vector<std::string> kOnce{"ConnectDevice 2"};
    const std::vector<std::string> kTwice{kOnce[0], "GetDeviceInfo 2 0", "FindRemoteDevices 1 1", kOnce[0]};
    const struct {
        Result answer;
        uint32_t times;
        bool connected;
        const std::vector<std::string>& calls;
    } kCases[] = {{-5, 1, true, kOnce},  {3, 1, true, kOnce},   {-3, 1, false, kOnce},
                  {-2, 1, true, kTwice}, {-6, 1, true, kTwice}, {-6, 2, false, kTwice}};

    const auto accessor = LServerParamAccessor::Create(DeviceID(kDevice));
    mRemlink.TakeCalls();
    for (const auto& each : kCases) {
        mRemlink.Fail("ConnectDevice", each.answer, each.times);
        EXPECT_EQ(accessor->Connect(), each.connected) << each.answer;
        EXPECT_THAT(mRemlink.TakeCalls(), ElementsAreArray(each.calls)) << each.answer;
    }
}

TEST_F(Accessor, FailsWithoutAnIdAGatewayOrTheLibrary) {
    if (const auto nameless = LServerParamAccessor::Create(Variant())) {
        mRemlink.TakeCalls();
        EXPECT_FALSE(nameless->Connect());
        EXPECT_THAT(mRemlink.TakeCalls(), IsEmpty());
    }

    const auto accessor = MakeRC<LServerParamAccessor>(DeviceID(kDevice));
    EXPECT_FALSE(accessor->Connect());
    EXPECT_EQ(accessor->GetDeviceInfo(mInfo, 0), kFailure);

    mLocation.SetText(L"DeviceInterfaceLib", L"Missing.dll");
    accessor->Start();
    EXPECT_FALSE(accessor->Connect());
    EXPECT_EQ(accessor->GetDeviceInfo(mInfo, 0), kLibraryMissing);
}

TEST_F(Accessor, ComesAndGoesOnSeveralThreadsWhileCallbacksPourIn) {
    const BatchFlood flood(mRemlink, kDevice, 1);
    const auto comeAndGo = [] {
        for (int round = 0; round < 100; ++round) {
            const auto accessor = LServerParamAccessor::Create(DeviceID(kDevice));
            // A predecessor's disconnection never comes after this accessor's connection.
            EXPECT_TRUE(accessor->IsDeviceConnected(1));
            if (round % 2 == 0)
                continue;
            const auto relayed = LEvent::Create();
            const auto client = Subscribe(accessor, [relayed](const ParamValue&) { relayed->Set(); });
            accessor->EnableForwarding(true);
            ASSERT_EQ(relayed->Wait(kPatienceMs), WaitResult::Signalled);
            client->UnsubscribeAll();
        }
    };
    const std::jthread searcher([](const std::stop_token& stop) {
        for (Array<Variant> ids; !stop.stop_requested();)
            ASSERT_GE(LRemlinkGateway::FindRemoteDevices({}, ids), 0);
    });
    const std::jthread other(comeAndGo);
    comeAndGo();
}

} // namespace
} // namespace Orn::Testing
