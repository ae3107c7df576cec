#include "DeviceControl/Engine/RootModuleEngine.h"

#include "DeviceControl/Communication/RemlinkGateway.h"
#include "DeviceControl/Model/RootModule.h"
#include "ornframework/ObjectBase/Exception.h"
#include "ornframework/ObjectBase/Holder.h"
#include "ornframework/ObjectBase/NoDestructor.h"

using namespace Orn;
using enum LRootModuleEngine::DeviceConnectionState;

namespace {

constexpr uint32_t kStopTimeoutMs = 10'000;

/// Fewer changes than this are posted one by one.
constexpr size_t kSmallestBatch = 3;

RCPtr<LRootModuleEngine>& ApplicationEngine() {
    static NoDestructor<RCPtr<LRootModuleEngine>> engine;
    return *engine;
}

} // namespace

String ParamDescriptorToString(const ParamDescriptor& descriptor) {
    return String::FromInt(descriptor.id);
}

/// Holds no reference, so the worker neither keeps the engine alive nor ever ends it. The engine outlasts the run.
class LRootModuleEngine::LWorker final : public LThreadWorker {
public:
    explicit LWorker(LRootModuleEngine& engine) : mEngine(engine) {}

    Result Run(const RCPtr<LRefCountedObject>&) override {
        mEngine.Run();
        return kOk;
    }

private:
    LRootModuleEngine& mEngine;
};

/// The searches of one run of the worker.
class LRootModuleEngine::Discovery {
public:
    /// True when the list is new. Only the library's result tells, whatever the entries are.
    bool Search(Array<Variant>& deviceIDs) {
        mSearchCount = (mSearchCount + 1) % kSearchesPerRefresh;
        const Result result = mSearchCount == 0 ? LRemlinkGateway::RefreshRemoteDevices({}, deviceIDs)
                                                : LRemlinkGateway::FindRemoteDevices({}, deviceIDs);
        return Succeeded(result) && std::exchange(mLastResult, result) != result;
    }

private:
    static constexpr int kSearchesPerRefresh = 9;

    int mSearchCount = 0;
    Result mLastResult = kFailure;
};

RCPtr<LRootModuleEngine> LRootModuleEngine::GetRootModuleEngine() {
    return ApplicationEngine();
}

void LRootModuleEngine::SetRootModuleEngine(RCPtr<LRootModuleEngine> engine) {
    ApplicationEngine() = std::move(engine);
}

LRootModuleEngine::LRootModuleEngine(uint32_t pollIntervalMs) : mPollIntervalMs(pollIntervalMs) {}

LRootModuleEngine::~LRootModuleEngine() {
    RequestStop();
    mThreader.Stop();
    if (mRootModule)
        mRootModule->StopDelivery();
    LRemlinkGateway::CancelAll();
}

Result LRootModuleEngine::Initialize(uint32_t firstParamID) {
    mCenter = GetApplicationNotificationCenter();
    // The line number is the text's own, not a place in this file.
    ThrowIfFailed(
        mHandler.AddHandler(&LRootModuleEngine::OnParamModuleChangeRequest, mCenter, kNidParamModuleChangeReq),
        {"LRootModuleEngine::Initialize", R"(Engine\RootModuleEngine)", 255});

    mCommunication = LDeviceCommunication::Create();
    const bool openFailed = Failed(mCommunication->Open());
    Array<Variant> localDevices;
    if (!openFailed)
        mCommunication->FindDevices({}, localDevices);

    mRootModule = LRootModule::Create(openFailed);
    mRootModule->Attach([this](std::span<const ParamValue> changes) { return OnParamChanges(changes); },
                        MakeRC<LParamCache>(kParamCount), mCommunication, firstParamID);
    mInitialized = true;

    ReportParams({mRootModule->IdAt(0), kParamCount});
    if (!localDevices.IsEmpty())
        SelectDevice(localDevices[0], /*waitForDevice=*/false);
    return kOk;
}

Result LRootModuleEngine::ReleaseInternalReferences() {
    StopWorker();
    return LNotificationClient::ReleaseInternalReferences();
}

// Remote devices

Result LRootModuleEngine::SetRemoteDeviceDiscovery(bool on) {
    if (on == mDiscoveryOn)
        return kOk;
    if (on && !mInitialized)
        return kFailure;
    mDiscoveryOn = on;
    if (!on) {
        StopWorkerIfIdle();
        return kOk;
    }

    if (!mPrimeResult) {
        Array<Variant> discarded;
        mPrimeResult = mCommunication->FindRemoteDevices({}, discarded, 0);
    }
    if (Failed(*mPrimeResult)) {
        mDiscoveryOn = false;
        return *mPrimeResult;
    }
    // A worker that is already watching the device searches at its next pass.
    StartWorker();
    return *mPrimeResult;
}

Result LRootModuleEngine::GetRemoteDeviceList(Array<Variant>& deviceIDs) {
    if (!mInitialized)
        return kFailure;
    if (mDiscoveryOn) {
        const MutexGuard guard(mLock);
        deviceIDs = mRemoteDevices;
        return kOk;
    }

    Array<Variant> found;
    const Result result = mCommunication->FindRemoteDevices({}, found, 0);
    const MutexGuard guard(mLock);
    mRemoteDevices = found;
    if (Failed(result))
        return result;
    deviceIDs = std::move(found);
    return kOk;
}

Result LRootModuleEngine::GetDeviceInfo(const Variant& deviceID, DeviceInfo& info) const {
    return mInitialized ? mCommunication->GetDeviceInfo(deviceID, info) : kFailure;
}

// The connection

Result LRootModuleEngine::SelectDevice(const Variant& deviceID, bool waitForDevice) {
    if (!mInitialized)
        return kFailure;

    ForgetDevice();
    Result result = kFailure;
    bool watchDevice = false;
    {
        const MutexGuard guard(mLock);
        result = mRootModule->ConnectDevice(deviceID);
        watchDevice = (Succeeded(result) || waitForDevice) && IsDeviceOnline(deviceID);
        mConnectRequested = Failed(result) && watchDevice;
        if (Succeeded(result) || mConnectRequested)
            mCurrentDeviceID = deviceID;
    }
    // Outside the lock: starting may wait for the end of an earlier run, which may need it.
    if (watchDevice)
        StartWorker();
    UpdateConnectionState();
    StopWorkerIfIdle();
    return result;
}

Result LRootModuleEngine::DisconnectDevice() {
    if (!mInitialized)
        return kFailure;

    const Result result = ForgetDevice();
    UpdateConnectionState();
    StopWorkerIfIdle();
    return result;
}

Result LRootModuleEngine::ForgetDevice() {
    const MutexGuard guard(mLock);
    mConnectRequested = false;
    mSavedDeviceID.Clear();
    mCurrentDeviceID.Clear();
    return mCommunication->Disconnect();
}

void LRootModuleEngine::GetCurrentDeviceID(Variant& deviceID) const {
    const MutexGuard guard(mLock);
    deviceID = mCurrentDeviceID;
}

bool LRootModuleEngine::IsDeviceOnline(const Variant& deviceID) const {
    DeviceInfo info;
    return !deviceID.IsEmpty() && Succeeded(mCommunication->GetDeviceInfo(deviceID, info)) && info.IsOnline();
}

bool LRootModuleEngine::IsCurrentDeviceOnline() const {
    const MutexGuard guard(mLock);
    return IsDeviceOnline(mCurrentDeviceID);
}

void LRootModuleEngine::UpdateConnectionState() {
    const MutexGuard guard(mLock);
    SetConnectionState(DecideConnectionState());
}

LRootModuleEngine::DeviceConnectionState LRootModuleEngine::DecideConnectionState() {
    if (mCommunication->IsDeviceConnected())
        return Connected;
    if (mConnectRequested)
        return Connecting;
    if (!mAutoReconnect || !IsCurrentDeviceOnline())
        return Disconnected;
    if (mState == Connected)
        mSavedDeviceID = mCurrentDeviceID;
    return mSavedDeviceID.IsEmpty() ? Disconnected : Reconnecting;
}

void LRootModuleEngine::SetConnectionState(DeviceConnectionState state) {
    if (mState.exchange(state) != state)
        mCenter->CreateAndPost(kNidDeviceConnectionStateChange, MakeRC<LHolder<DeviceConnectionState>>(state));
}

// Parameters

uint32_t LRootModuleEngine::GetFirstParamID() const {
    return mInitialized ? mRootModule->GetFirstParamID() : 0;
}

Result LRootModuleEngine::GetParamValue(const ParamDescriptor& descriptor, Variant& value, bool direct) {
    if (!mInitialized)
        return kFailure;
    return direct ? mCommunication->GetParamValue(descriptor, value) : mRootModule->ReadParamValue(descriptor, value);
}

Result LRootModuleEngine::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    if (mState != Connected)
        return kFailure;
    const Result result = mRootModule->WriteParamValue(descriptor, value);
    if (Failed(result))
        UpdateConnectionState();
    return result;
}

Result LRootModuleEngine::OnParamModuleChangeRequest(const RCPtr<LNotification>& notification) {
    if (const RCPtr<LParamChange> request = notification->GetParameterAs<LParamChange>())
        SetParamValue(request->first, request->second);
    return kHandled;
}

Result LRootModuleEngine::OnParamChanges(std::span<const ParamValue> changes) {
    if (changes.size() < kSmallestBatch) {
        for (const ParamValue& change : changes)
            PostParamChange(change.descriptor, change.value);
        return kOk;
    }
    const auto batch = MakeRC<LWrapper<ParamValues>>();
    batch->Set(changes);
    return mCenter->CreateAndPost(kNidParamModuleStateChange, batch);
}

Result LRootModuleEngine::PostParamChange(const ParamDescriptor& descriptor, const Variant& value) {
    return mCenter->CreateAndPost(kNidParamModuleStateChange, MakeRC<LParamChange>(descriptor, value));
}

void LRootModuleEngine::ReportParams(const ParamRange& range) {
    std::vector<ParamValue> values(range.count);
    auto id = static_cast<uint32_t>(range.first);
    for (auto& [descriptor, value] : values) {
        descriptor.id = static_cast<int32_t>(id++);
        mRootModule->ReadParamValue(descriptor, value);
    }
    OnParamChanges(values);
}

// The worker

Result LRootModuleEngine::StartWorker() {
    if (mThreader.IsBusy() && !mStopRequested)
        return kNothingToDo;
    if (!StopWorker())
        return kFailure;

    mStopRequested = false;
    mWakeEvent.Reset();
    mThreader.Trigger(MakeRC<LWorker>(*this), nullptr, mRunEnded, ThreadPriority::Normal);
    return kOk;
}

bool LRootModuleEngine::StopWorker() {
    RequestStop();
    // The signal can be a late one of the run before.
    while (mThreader.IsBusy()) {
        if (mRunEnded->Wait(kStopTimeoutMs) != WaitResult::Signalled)
            return false;
    }
    return true;
}

void LRootModuleEngine::StopWorkerIfIdle() {
    if (mStopRequested || mDiscoveryOn)
        return;
    const DeviceConnectionState state = mState;
    if (state == Disconnected || (state == Connected && !IsCurrentDeviceOnline()))
        RequestStop();
}

void LRootModuleEngine::RequestStop() {
    mStopRequested = true;
    mWakeEvent.Set();
}

void LRootModuleEngine::Run() {
    Discovery discovery;
    while (!mStopRequested) {
        if (IsCurrentDeviceOnline()) {
            UpdateConnectionState();
            RetryConnection();
        }
        Array<Variant> deviceIDs;
        if (mDiscoveryOn && discovery.Search(deviceIDs) && !mStopRequested)
            PublishRemoteDevices(deviceIDs);
        if (!mStopRequested)
            mWakeEvent.Wait(mPollIntervalMs);
    }
}

void LRootModuleEngine::RetryConnection() {
    const MutexGuard guard(mLock);
    const DeviceConnectionState state = mState;
    if (state != Connecting && state != Reconnecting)
        return;
    const Variant& deviceID = state == Connecting ? mCurrentDeviceID : mSavedDeviceID;
    if (deviceID.IsEmpty() || Failed(mRootModule->ConnectDevice(deviceID)))
        return;

    if (state == Connecting)
        mConnectRequested = false;
    else
        mSavedDeviceID.Clear();
    SetConnectionState(Connected);
}

void LRootModuleEngine::PublishRemoteDevices(const Array<Variant>& deviceIDs) {
    const MutexGuard guard(mLock);
    mRemoteDevices = deviceIDs;
    mCenter->CreateAndPost(kNidRemoteDeviceListChange, MakeRC<LHolder<uint32_t>>(deviceIDs.GetCount()));
}
