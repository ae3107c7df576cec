#include "DeviceControl/Communication/ServerParamAccessor.h"
#include "DeviceControl/Model/ParamCache.h"
#include "DeviceControl/Model/VariantOrder.h"
#include "Tests/DeviceControl/Engine/EngineFixture.h"
#include "Tests/Support/Core/NestedArray.h"

namespace Orn::Testing {
namespace {

using namespace ParamRow;
using enum LRootModuleEngine::DeviceConnectionState;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

const ParamDescriptor kInterval(kPhysicalPortsRescanInterval);

class Engine : public EngineFixture {
protected:
    /// The worker looks at the device and the network all the time.
    Engine() { mPollIntervalMs = 20; }

    std::vector<uint32_t> RemoteDevices() {
        Array<Variant> deviceIDs;
        EXPECT_EQ(mEngine->GetRemoteDeviceList(deviceIDs), kOk);
        std::vector<uint32_t> devices;
        for (const Variant& deviceID : deviceIDs)
            devices.push_back(deviceID.ToUInt32());
        return devices;
    }

    Variant CurrentDevice() const {
        Variant deviceID;
        mEngine->GetCurrentDeviceID(deviceID);
        return deviceID;
    }

    void AwaitSearch() {
        mRemlink.TakeCalls();
        EXPECT_TRUE(Eventually([&] { return !mRemlink.TakeCalls("FindRemoteDevices").empty(); }));
    }

    /// Connected, with discovery on, and the first list announced by a worker that discovery started.
    void StartDiscovering() {
        // A device that seems offline is not watched, so the worker does not run before discovery.
        mRemlink.Fail("GetDeviceInfo", -1);
        StartConnected();
        mEngine->SetRemoteDeviceDiscovery(true);
        EXPECT_TRUE(PumpUntil([&] { return !mListCounts.empty(); }));
    }

    /// Starts a new run of a worker that has been told to stop.
    void RestartWorker() {
        mEngine->SetRemoteDeviceDiscovery(false);
        mEngine->SetRemoteDeviceDiscovery(true);
    }
};

TEST_F(Engine, StartsConnectedToTheLocalDeviceAndLearnsItsValues) {
    Start();
    Settle();
    EXPECT_THAT(mStates, ElementsAre(Connected));
    EXPECT_EQ(CurrentDevice(), DeviceID(kLocalDevice));

    ASSERT_EQ(mBatches.size(), 1u);
    ASSERT_EQ(mBatches[0].GetCount(), 63u);
    EXPECT_EQ(mBatches[0][kModuleDelete], (ParamValue{{kModuleDelete, {}}, Variant(-1)}));

    EXPECT_THAT(mChanges, Contains(ParamValue{{ReservedParam::kDeviceName, {}}, Variant::FromString("This Computer")}));
    EXPECT_THAT(mChanges, Contains(ParamValue{kInterval, Variant(2000u)}));
    EXPECT_EQ(Read({kPhysicalSourceName, Variant(101u)}), Variant::FromString("MIDI In 2"));

    Stop();
    EXPECT_FALSE(mRemlink.IsConnected(kLocalDevice));
    EXPECT_EQ(Thread::GetLiveCount(), mThreadCount);
}

TEST_F(Engine, WritesByCallAndByNotificationReachTheDeviceAndAreAnnouncedOnce) {
    StartConnected();
    EXPECT_EQ(mEngine->SetParamValue(kInterval, Variant(500u)), kOk);
    EXPECT_EQ(Read(kInterval), Variant(500u));
    Settle();

    mCenter->Dispatch(kNidParamModuleChangeReq, Number(1));
    mCenter->Dispatch(kNidParamModuleChangeReq, MakeRC<LParamChange>(kInterval, Variant(600u)));
    Settle();
    EXPECT_EQ(Read(kInterval, true), Variant(600u));
    EXPECT_THAT(mChanges, ElementsAre(ParamValue{kInterval, Variant(500u)}, ParamValue{kInterval, Variant(600u)}));
}

TEST_F(Engine, OfMalformedBatchesOnlyTheSoundEntriesCount) {
    StartConnected();
    const Variant sound = ParamValues::MakeEntry(kInterval.id, {}, Variant(7u));
    const Variant badKey = ParamValues::MakeEntry(kInterval.id, Variant::FromArray({Variant()}), Variant(8u));
    Variant garbage;
    const std::vector<uint8_t> bytes(40, 0xEE);
    garbage.SetValue(VariantKind::Array, bytes.data(), static_cast<uint32_t>(bytes.size()));

    for (const Variant& batch : {Variant(), Variant(3), Variant::FromString("text"), garbage,
                                 Variant::FromArray({Variant(1), garbage, kInterval.ToVariant(), sound, badKey})})
        mRemlink.Send(kLocalDevice, batch);
    Settle();
    EXPECT_THAT(mChanges, ElementsAre(ParamValue{kInterval, Variant(7u)}));
    EXPECT_EQ(Read(kInterval), Variant(7u));
}

TEST_F(Engine, DeepKeysLongPathsAndManyKeysArriveInOrderAmongTheirNeighbours) {
    StartConnected();
    const auto nested = [](uint32_t depth, uint32_t innermost) { return MakeNestedArray(depth, Variant(innermost)); };
    const auto path = [](uint32_t length) {
        std::vector<Variant> keys(length, Variant(1u));
        Variant key;
        key.SetArray(keys);
        return key;
    };
    const ParamValue deep[] = {{{kVirtualSourceName, nested(10'000, 2)}, Variant::FromString("deep 2")},
                               {{kVirtualSourceName, nested(10'000, 1)}, Variant::FromString("deep 1")}};
    const ParamValue longest{{kVirtualSourceName, path(LParamCache::kMaxPathLength)}, Variant::FromString("long")};
    const ParamValue tooLong{{kVirtualSourceName, path(20'000)}, Variant::FromString("too long")};

    std::vector<ParamValue> expected{{kInterval, Variant(7u)}, deep[0], deep[1], longest};
    std::vector<ParamValue> batch = expected;
    batch.insert(batch.end() - 1, tooLong);
    for (uint32_t key = 3000; key-- > 1000;)
        expected.push_back({{kPhysicalSourceName, Variant(key)}, Variant(key)});
    expected.push_back({kInterval, Variant(8u)});
    batch.insert(batch.end(), expected.begin() + 4, expected.end());
    ParamValues values;
    values.Set(batch);
    mRemlink.Send(kLocalDevice, values);
    Settle();

    EXPECT_EQ(mChanges, expected);
    for (const ParamValue& each : {deep[0], deep[1], longest, expected[500]})
        EXPECT_EQ(Read(each.descriptor), each.value);
    EXPECT_TRUE(Read(tooLong.descriptor).IsEmpty());

    const Array<ParamValue> sources = ParamValues(Read(ParamDescriptor(kPhysicalSourceName))).GetEntries();
    EXPECT_GT(sources.GetCount(), 2000u);
    EXPECT_TRUE(
        std::ranges::is_sorted(sources, IsVariantLess, [](const ParamValue& each) { return each.descriptor.key; }));
}

TEST_F(Engine, AnnouncesEachChangeOfTheRemoteListAndNothingElse) {
    StartConnected();
    EXPECT_THAT(RemoteDevices(), ElementsAre(2, 3, 4));
    EXPECT_TRUE(Succeeded(mEngine->SetRemoteDeviceDiscovery(true)));
    ASSERT_TRUE(PumpUntil([&] { return !mListCounts.empty(); }));

    AwaitSearch();
    mRemlink.Fail("FindRemoteDevices", -1);
    AwaitSearch();

    // This change is left to the worker's own clock.
    mRemlink.RemoveDevice(3);
    ASSERT_TRUE(PumpUntil([&] { return mListCounts.size() > 1; }));
    EXPECT_THAT(mListCounts, ElementsAre(3, 2));
    EXPECT_THAT(RemoteDevices(), ElementsAre(2, 4));

    DeviceInfo info;
    EXPECT_EQ(mEngine->GetDeviceInfo(DeviceID(4), info), kOk);
    EXPECT_EQ(info.GetName(), L"Control Room");
}

TEST_F(Engine, AWorkerThatIsRunningSearchesAtItsNextPassAndNotAtOnce) {
    mPollIntervalMs = 10 * kPatienceMs;
    StartDiscovering();
    // It goes on watching the connected device.
    mEngine->SetRemoteDeviceDiscovery(false);
    mRemlink.TakeCalls();
    EXPECT_EQ(mEngine->SetRemoteDeviceDiscovery(true), kOk);
    // Whatever would wake it would have it search at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_THAT(mRemlink.TakeCalls("FindRemoteDevices"), IsEmpty());
}

TEST_F(Engine, EveryNinthSearchIsARefresh) {
    StartConnected();
    mEngine->SetRemoteDeviceDiscovery(true);
    std::vector<std::string> searches;
    ASSERT_TRUE(Eventually([&] {
        std::ranges::copy(mRemlink.TakeCalls("FindRemoteDevices"), std::back_inserter(searches));
        return searches.size() > 18;
    }));
    // One among the first nine is the one that primes discovery.
    for (size_t search = 1; search <= 18; ++search)
        EXPECT_EQ(searches[search], search % 9 == 0 ? "FindRemoteDevices 0 1" : "FindRemoteDevices 0 0") << search;
}

TEST_F(Engine, AWorkerThatStartsAgainAnnouncesTheListAgain) {
    StartConnected();
    mEngine->DisconnectDevice();
    for (size_t start = 1; start <= 3; ++start) {
        RestartWorker();
        ASSERT_TRUE(PumpUntil([&] { return mListCounts.size() == start; }));
    }
    EXPECT_THAT(mStates, ElementsAre(Disconnected));
    EXPECT_TRUE(CurrentDevice().IsEmpty());
}

TEST_F(Engine, AFailedFirstSearchKeepsDiscoveryOffForGood) {
    StartConnected();
    mRemlink.Fail("FindRemoteDevices", -1);
    EXPECT_EQ(mEngine->SetRemoteDeviceDiscovery(true), kFailure);
    EXPECT_EQ(mEngine->SetRemoteDeviceDiscovery(true), kFailure);
    EXPECT_EQ(mRemlink.TakeCalls("FindRemoteDevices").size(), 1u);
}

TEST_F(Engine, AVanishedDeviceIsNoticedByTheFirstWriteThatFails) {
    StartDiscovering();
    mRemlink.RemoveDevice(kLocalDevice);
    ASSERT_TRUE(PumpUntil([&] { return mListCounts.size() > 1; }));
    EXPECT_EQ(mEngine->GetConnectionState(), Connected);

    EXPECT_EQ(mEngine->SetParamValue(kInterval, Variant(1u)), RemlinkApi::kNotConnected);
    EXPECT_EQ(mEngine->SetParamValue(kInterval, Variant(2u)), kFailure);
    mCenter->ProcessQueue(false);
    EXPECT_THAT(mStates, ElementsAre(Disconnected));
    EXPECT_THAT(mChanges, ElementsAre(ParamValue{kInterval, Variant(1u)}));
    EXPECT_EQ(mRemlink.TakeCalls("SetParamValue").size(), 1u);
}

TEST_F(Engine, ADeviceThatRefusesIsWaitedForOnlyOnRequest) {
    StartConnected();
    mRemlink.Fail("ConnectDevice", -6, UINT32_MAX);
    EXPECT_EQ(mEngine->SelectDevice(DeviceID(2), false), -6);
    EXPECT_TRUE(CurrentDevice().IsEmpty());
    EXPECT_EQ(mEngine->SelectDevice(DeviceID(2), true), -6);
    EXPECT_EQ(CurrentDevice(), DeviceID(2));

    mRemlink.Fail("ConnectDevice", 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return mStates.size() >= 3; }));
    EXPECT_THAT(mStates, ElementsAre(Disconnected, Connecting, Connected));
    EXPECT_TRUE(mRemlink.IsConnected(2) && !mRemlink.IsConnected(kLocalDevice));
}

TEST_F(Engine, ReconnectsOnRequestToADeviceThatReturns) {
    StartDiscovering();
    mEngine->SetAutoReconnect(true);
    mRemlink.RemoveDevice(kLocalDevice);
    mRemlink.RestoreDevice(kLocalDevice);
    ASSERT_TRUE(PumpUntil([&] { return mStates.size() >= 2; }));
    EXPECT_THAT(mStates, ElementsAre(Reconnecting, Connected));
    EXPECT_TRUE(mRemlink.IsConnected(kLocalDevice));
}

TEST_F(Engine, WithoutALibraryItServesTheDefaults) {
    mLocation.SetText(L"DeviceInterfaceLib", L"Missing.dll");
    Start(100);
    mCenter->ProcessQueue(false);
    EXPECT_THAT(mStates, IsEmpty());
    ASSERT_EQ(mBatches.size(), 1u);
    EXPECT_EQ(mBatches[0][kVersion], (ParamValue{{100, {}}, Variant::FromString("")}));
    EXPECT_EQ(mEngine->GetFirstParamID(), 100u);
    EXPECT_EQ(Read({100 + kModuleCreate, {}}), Variant(-1));

    Array<Variant> deviceIDs;
    EXPECT_EQ(mEngine->SetParamValue({101, {}}, Variant(1u)), kFailure);
    EXPECT_TRUE(Failed(mEngine->SetRemoteDeviceDiscovery(true)));
    EXPECT_TRUE(Failed(mEngine->GetRemoteDeviceList(deviceIDs)));
}

TEST_F(Engine, WithoutDeviceInfoItStillConnectsAndDiscovers) {
    mLocation.SetText(L"DeviceInterfaceLib", L"RemlinkWithoutDeviceInfo.dll");
    Start();
    mEngine->SetRemoteDeviceDiscovery(true);
    ASSERT_TRUE(PumpUntil([&] { return !mListCounts.empty(); }));
    EXPECT_THAT(mStates, ElementsAre(Connected));
    DeviceInfo info;
    EXPECT_EQ(mEngine->GetDeviceInfo(DeviceID(2), info), kLibraryMissing);
}

TEST_F(Engine, AnEngineReleasedRightAfterItsStartLeavesNoThread) {
    for (int round = 0; round < 30; ++round) {
        Start();
        Stop();
        ASSERT_EQ(Thread::GetLiveCount(), mThreadCount);
    }
}

TEST_F(Engine, ItsEndSilencesAnAccessorWithoutWaitingForItsSubscriber) {
    Start();
    RCPtr<LServerParamAccessor> accessor = LServerParamAccessor::Create(DeviceID(kRemoteDevices[0]));
    accessor->EnableForwarding(true);
    std::atomic<int> relayed = 0;
    Event mayReturn(ResetMode::Manual);
    const auto subscriber = MakeRC<LCallbackClient>([&](const RCPtr<LNotification>&) {
        ++relayed;
        EXPECT_EQ(mayReturn.Wait(kPatienceMs), WaitResult::Signalled);
    });
    subscriber->Subscribe(accessor, kNidServerParamAccessorParamChange);
    accessor->RequestParamValue(kInterval);
    accessor->RequestParamValue(kInterval);
    mRemlink.WaitForCallbacks();
    EXPECT_TRUE(Eventually([&] { return relayed > 0; }));

    Stop();
    EXPECT_THAT(mRemlink.TakeCalls("ReleaseAll"), IsEmpty());
    // The relay is now the last user, so the accessor, its gateway and the library end on the gateway's own thread.
    subscriber->UnsubscribeAll();
    accessor = nullptr;
    mayReturn.Set();
    EXPECT_TRUE(Eventually([&] { return !mRemlink.TakeCalls("ReleaseAll").empty(); }));
    EXPECT_EQ(relayed, 1);
}

TEST_F(Engine, EnginesAndAccessorsComeAndGoWhileCallbacksPourIn) {
    const BatchFlood localFlood(mRemlink, kLocalDevice, kInterval.id);
    const BatchFlood remoteFlood(mRemlink, kRemoteDevices[0], kInterval.id);
    for (int round = 0; round < 40; ++round) {
        Start();
        mEngine->SetRemoteDeviceDiscovery(true);
        RCPtr<LServerParamAccessor> accessor = LServerParamAccessor::Create(DeviceID(kRemoteDevices[0]));
        accessor->EnableForwarding(true);
        EXPECT_EQ(mEngine->SetParamValue(kInterval, Variant(0u)), kOk);
        if (round % 4 < 2)
            Settle();
        if (round % 2 == 0)
            accessor = nullptr;
        Stop();
        mCenter->DiscardAll();
    }
}

enum class LeftAtExit { EngineAndAccessor, Accessor, Nothing };

[[noreturn]] void ExitWhileCallbacksPourIn(LeftAtExit left) {
    LoadedRemlink remlink;
    RCPtr<LServerParamAccessor> accessor;
    {
        const LibraryLocation location(L"Remlink.dll");
        LRootModuleEngine::SetRootModuleEngine(MakeRC<LRootModuleEngine>());
        LRootModuleEngine::GetRootModuleEngine()->Initialize(0);
        accessor = LServerParamAccessor::Create(DeviceID(kRemoteDevices[0]));
    }
    LRootModuleEngine::GetRootModuleEngine()->SetRemoteDeviceDiscovery(true);

    const auto relayed = LEvent::Create();
    const auto subscriber = MakeRC<LCallbackClient>([&](const RCPtr<LNotification>&) { relayed->Set(); });
    subscriber->Subscribe(accessor, kNidServerParamAccessorParamChange);
    accessor->EnableForwarding(true);
    const BatchFlood localFlood(remlink, kLocalDevice, kInterval.id);
    const BatchFlood remoteFlood(remlink, kRemoteDevices[0], kInterval.id);
    const bool poured = relayed->Wait(kPatienceMs) == WaitResult::Signalled;

    subscriber->UnsubscribeAll();
    if (left == LeftAtExit::Nothing)
        accessor = nullptr;
    if (left != LeftAtExit::EngineAndAccessor)
        LRootModuleEngine::SetRootModuleEngine(nullptr);
    LNotificationCenterManager::ReleaseInstance();
    std::exit(poured ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST(EngineExit, TheProcessEndsCleanlyWhateverIsLeftRunning) {
    for (const LeftAtExit left : {LeftAtExit::EngineAndAccessor, LeftAtExit::Accessor, LeftAtExit::Nothing})
        EXPECT_EXIT(ExitWhileCallbacksPourIn(left), testing::ExitedWithCode(EXIT_SUCCESS), "") << int(left);
}

} // namespace
} // namespace Orn::Testing
