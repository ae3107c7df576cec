#include "Tests/DeviceControl/Engine/EngineFixture.h"

namespace Orn::Testing {

EngineFixture::EngineFixture() {
    for (const NotificationId id :
         {kNidDeviceConnectionStateChange, kNidRemoteDeviceListChange, kNidParamModuleStateChange})
        mClient->Subscribe(mCenter, id);
}

EngineFixture::~EngineFixture() {
    Stop();
    LNotificationCenterManager::ReleaseInstance();
}

void EngineFixture::Start(uint32_t firstParamID) {
    mEngine = MakeRC<LRootModuleEngine>(mPollIntervalMs);
    LRootModuleEngine::SetRootModuleEngine(mEngine);
    EXPECT_EQ(mEngine->Initialize(firstParamID), kOk);
}

void EngineFixture::StartConnected() {
    Start();
    Settle();
    mStates.clear();
    mChanges.clear();
}

void EngineFixture::Stop() {
    LRootModuleEngine::SetRootModuleEngine(nullptr);
    mEngine = nullptr;
}

bool EngineFixture::PumpUntil(const std::function<bool()>& condition) {
    return Eventually([&] {
        mCenter->ProcessQueue(false);
        return condition();
    });
}

void EngineFixture::Settle() {
    // No module owns this id, so it is announced every time, behind all that was reported before.
    const ParamValue marker{ParamDescriptor(-1000), Variant(true)};
    mRemlink.Send(kLocalDevice, Batch({marker}));
    EXPECT_TRUE(PumpUntil([&] { return std::erase(mChanges, marker) > 0; }));
}

Variant EngineFixture::Read(const ParamDescriptor& descriptor, bool direct) {
    Variant value;
    EXPECT_EQ(mEngine->GetParamValue(descriptor, value, direct), kOk) << descriptor.id;
    return value;
}

void EngineFixture::Record(const RCPtr<LNotification>& notification) {
    if (notification->GetId() == kNidDeviceConnectionStateChange)
        mStates.push_back(notification->GetParameterAs<LHolder<ConnectionState>>()->GetValue());
    else if (notification->GetId() == kNidRemoteDeviceListChange)
        mListCounts.push_back(notification->GetParameterAs<LHolder<uint32_t>>()->GetValue());
    else if (const RCPtr<LParamChange> change = notification->GetParameterAs<LParamChange>())
        mChanges.push_back({change->first, change->second});
    else
        mBatches.push_back(notification->GetParameterAs<LWrapper<ParamValues>>()->GetEntries());
}

} // namespace Orn::Testing
