#include "DeviceControl/Communication/DeviceCommunicationInterface.h"

#include "DeviceControl/Model/ParamIds.h"
#include "Tests/DeviceControl/Communication/ValueLog.h"
#include "Tests/Support/DeviceControl/RemlinkFixture.h"

namespace Orn::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr uint32_t kDevice = 2;

class DeviceCommunication : public RemlinkFixture, public DeviceCommunicationReceiver {
protected:
    Result ReceiveParamValues(const ParamValues& batch) override {
        const Array<ParamValue> entries = batch.GetEntries();
        mLog.Add(entries);
        if (mOnReceive)
            mOnReceive();
        return kOk;
    }

    void Connect() {
        mLink->SetReceiver(this);
        mLink->SetReceiverEnabled(true);
        EXPECT_EQ(mLink->Open(), kOk);
        EXPECT_EQ(mLink->Connect(DeviceID(kDevice)), kOk);
    }

    void Send(int32_t number) { mRemlink.Send(kDevice, Batch({Value(1, number)})); }

    ValueLog mLog;
    std::function<void()> mOnReceive;
    Array<Variant> mIDs;
    Variant mValue;
    RCPtr<LDeviceCommunication> mLink = LDeviceCommunication::Create();
};

TEST_F(DeviceCommunication, AnswersReservedIdsItselfOnlyUntilItIsOpened) {
    const struct {
        int32_t id;
        Result read;
        Variant value;
        Result write;
    } kCases[] = {{ReservedParam::kIsAvailable, kOk, Variant(true), kFailure},
                  {ReservedParam::kDeviceName, kLibraryMissing, Variant(), kLibraryMissing},
                  {ReservedParam::kVendorName, kOk, Variant::FromString("Corvane Professional"), kFailure},
                  {ReservedParam::kProductName, kOk, Variant::FromString("Linkdeck"), kFailure},
                  {ParamRow::kVersion, kFailure, Variant(), kFailure}};
    for (const auto& each : kCases) {
        Variant value;
        EXPECT_EQ(mLink->GetParamValue(ParamDescriptor(each.id), value), each.read) << each.id;
        EXPECT_EQ(value, each.value) << each.id;
        EXPECT_EQ(mLink->SetParamValue(ParamDescriptor(each.id), value), each.write) << each.id;
    }
    EXPECT_EQ(mLink->FindRemoteDevices({}, mIDs, 0), kLibraryMissing);
    EXPECT_EQ(mLink->GetConnectedDeviceId(mValue), kLibraryMissing);

    Connect();
    EXPECT_EQ(mLink->Open(), kNothingToDo);
    mLink->GetParamValue(ParamDescriptor(ReservedParam::kVendorName), mValue);
    EXPECT_STREQ(mValue.GetString(), "Simulated vendor");
}

TEST_F(DeviceCommunication, OpensWithoutTheLibraryAndThenFails) {
    mLocation.SetText(L"DeviceInterfaceLib", L"Missing.dll");
    EXPECT_EQ(mLink->Open(), kOk);
    EXPECT_EQ(mLink->Connect(DeviceID(kDevice)), kLibraryMissing);
    EXPECT_EQ(mLink->GetParamValue(ParamDescriptor(ReservedParam::kVendorName), mValue), kLibraryMissing);
    EXPECT_EQ(mLink->RefreshRemoteDevices({}, mIDs), kLibraryMissing);
    EXPECT_EQ(mLink->FindRemoteDevices({}, mIDs, 0), kFailure);

    mIDs.Add(DeviceID(kDevice));
    EXPECT_EQ(mLink->FindDevices({}, mIDs), kFailure);
    EXPECT_TRUE(mIDs.IsEmpty());
}

TEST_F(DeviceCommunication, SearchesUntilTheListChangesOrTheTimeIsUp) {
    mLink->Open();
    EXPECT_EQ(mLink->FindDevices({}, mIDs), kOk);
    EXPECT_THAT(mIDs, ElementsAre(DeviceID(kLocalDevice)));

    EXPECT_EQ(mLink->FindRemoteDevices({}, mIDs, 500), kOk);
    EXPECT_THAT(mRemlink.TakeCalls("FindRemote"), ElementsAre("FindRemoteDevices 0 0"));
    EXPECT_EQ(mLink->FindRemoteDevices({}, mIDs, 500), kNothingToDo);
    EXPECT_THAT(mRemlink.TakeCalls("FindRemote"), SizeIs(3));

    for (const uint32_t device : kRemoteDevices)
        mRemlink.RemoveDevice(device);
    EXPECT_EQ(mLink->FindRemoteDevices({}, mIDs, 0), kOk);
    EXPECT_TRUE(mIDs.IsEmpty());

    mRemlink.Fail("FindRemoteDevices", -77);
    EXPECT_EQ(mLink->RefreshRemoteDevices({}, mIDs), -77);
    EXPECT_THAT(mRemlink.TakeCalls().back(), "FindRemoteDevices 0 1");
}

TEST_F(DeviceCommunication, ReadsWritesAndRequestsUntilTheDeviceVanishes) {
    Connect();
    const ParamValue name{ParamDescriptor(ReservedParam::kDeviceName), Variant::FromString("Attic")};
    EXPECT_EQ(mLink->SetDeviceName(name.value), kOk);
    EXPECT_EQ(mLink->RequestParamValue(name.descriptor), kOk);
    EXPECT_THAT(mLog.Take(2), ElementsAre(name, name));
    EXPECT_EQ(mLink->GetConnectedDeviceId(mValue), kOk);

    mRemlink.RemoveDevice(kDevice);
    EXPECT_TRUE(Failed(mLink->GetDeviceName(mValue)));
    mValue.Clear();
    EXPECT_EQ(mLink->GetConnectedDeviceId(mValue), -3);
    EXPECT_EQ(mValue, DeviceID(kDevice));
    EXPECT_EQ(mRemlink.TakeCalls().back(), "IsDeviceConnected 2 1 500");
}

TEST_F(DeviceCommunication, KeepsTheProbeAndItsOwnIdsFromTheLibrary) {
    const ParamDescriptor probe(ReservedParam::kLoopbackProbe);
    EXPECT_EQ(mLink->SetParamValue(probe, Variant(7)), kFailure);

    Connect();
    EXPECT_EQ(mLink->SetParamValue(probe, Variant(-7)), kOk);
    EXPECT_THAT(mLog.Take(), ElementsAre(ParamValue{probe, Variant::FromArray({Variant(int64_t{-7}), Variant(true)})}));

    for (int32_t id = -243; id <= -239; ++id)
        mLink->SetParamValue(ParamDescriptor(id), Variant(1));
    EXPECT_THAT(mRemlink.TakeCalls("Set"), ElementsAre("SetParamValue 2 -243", "SetParamValue 2 -239"));
}

TEST_F(DeviceCommunication, BatchesWaitInOrderWhileTheReceiverIsDisabled) {
    Connect();
    mLink->SetReceiverEnabled(false);
    std::vector<ParamValue> expected;
    for (int32_t number = 0; number < 600; ++number) {
        Send(number);
        expected.push_back(Value(1, number));
    }
    mRemlink.WaitForCallbacks();
    EXPECT_THAT(mLog.Take(), IsEmpty());

    mLink->SetReceiverEnabled(true);
    Send(600);
    expected.push_back(Value(1, 600));
    EXPECT_TRUE(mLog.Take(expected.size()) == expected);
}

TEST_F(DeviceCommunication, DisablingWaitsForTheDeliveryUnderWayWhichDropsTheRestOfTheQueue) {
    Event mayReturn(ResetMode::Manual);
    std::atomic<bool> disabled = false;
    mOnReceive = [&] {
        mayReturn.Wait(kPatienceMs);
        EXPECT_FALSE(disabled);
    };
    Connect();
    Send(1);
    mLog.Take(1);
    Send(2);
    Send(3);
    mRemlink.WaitForCallbacks();

    Thread disabler([&] {
        mLink->SetReceiverEnabled(false);
        disabled = true;
        return kOk;
    });
    EXPECT_FALSE(disabler.Wait(50));
    mayReturn.Set();
    EXPECT_TRUE(disabler.Wait(kPatienceMs));

    mOnReceive = nullptr;
    mLink->SetReceiverEnabled(true);
    Send(4);
    EXPECT_THAT(mLog.Take(1), ElementsAre(Value(1, 4)));
}

TEST_F(DeviceCommunication, TheReceiverMayReleaseIt) {
    Connect();
    mOnReceive = [this] { mLink = nullptr; };
    Send(1);
    EXPECT_TRUE(Eventually([this] { return Thread::GetLiveCount() == mThreadCount; }));
    EXPECT_THAT(mRemlink.TakeCalls(), ElementsAre("ConnectDevice 2", "DisconnectDevice 2", "ReleaseAll"));
}

TEST_F(DeviceCommunication, ACallbackAfterItsEndIsDropped) {
    const RemlinkInterface keepsTheLibrary;
    Connect();
    // Only the latest device is disconnected at the end, so the library goes on reporting the first.
    mLink->Connect(DeviceID(3));
    mLink = nullptr;
    Send(1);
    mRemlink.WaitForCallbacks();
    EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(DeviceCommunication, SurvivesRepeatedTeardownWhileCallbacksPourIn) {
    const BatchFlood flood(mRemlink, kDevice, 1);
    for (int round = 0; round < 50; ++round) {
        mLink = LDeviceCommunication::Create();
        Connect();
        mLog.Take(1);
        mLink = nullptr;
        mLog.Take();
    }
}

} // namespace
} // namespace Orn::Testing
