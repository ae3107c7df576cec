#pragma once

#include "DeviceControl/Communication/DeviceCommunicationInterface.h"
#include "DeviceControl/Communication/DeviceInfo.h"
#include "ornframework/Notification/NotificationCenter.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/Threading/RetriggerableThreader.h"
#include "ornframework/Utilities/Storage/Pair.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <atomic>
#include <optional>

class LRootModule;

/// The id as a decimal number.
Orn::String ParamDescriptorToString(const Orn::ParamDescriptor& descriptor);

using LParamChange = Orn::LPair<Orn::ParamDescriptor, Orn::Variant, &ParamDescriptorToString>;

// Posted by the engine to the application's notification centre.

/// The parameter is an `LHolder<LRootModuleEngine::DeviceConnectionState>`.
inline constexpr Orn::NotificationId kNidDeviceConnectionStateChange{L"NID_DEVICE_CONNECTION_STATE_CHANGE"};
/// The parameter is an `LHolder<uint32_t>` with the number of devices.
inline constexpr Orn::NotificationId kNidRemoteDeviceListChange{L"NID_REMOTE_DEVICE_LIST_CHANGE"};
/// The parameter is an `LParamChange`, or an `LWrapper<ParamValues>` with three values or more.
inline constexpr Orn::NotificationId kNidParamModuleStateChange{L"NID_PARAM_MODULE_STATE_CHANGE"};

/// Sent to the engine through that centre, in place of a call of `SetParamValue`. The parameter is an `LParamChange`.
inline constexpr Orn::NotificationId kNidParamModuleChangeReq{L"NID_PARAM_MODULE_CHANGE_REQ"};

/// The user interface's way to one device and to the list of remote devices. A thread of its own watches both.
///
/// Used and released on the user-interface thread. Before `Initialize`, whatever needs the device answers kFailure.
/// Its end also ends the notifications of every gateway.
class LRootModuleEngine final : public Orn::LNotificationClient {
public:
    enum class DeviceConnectionState : uint32_t { Disconnected, Connecting, Reconnecting, Connected };

    /// How long the worker rests between two looks at the device and the network.
    static constexpr uint32_t kPollIntervalMs = 1500;

    /// The application's engine, or null.
    static Orn::RCPtr<LRootModuleEngine> GetRootModuleEngine();
    /// Holds the engine until the application sets null, which it does before it exits.
    static void SetRootModuleEngine(Orn::RCPtr<LRootModuleEngine> engine);

    /// The application's engine rests `kPollIntervalMs`; a test may have it look more often.
    explicit LRootModuleEngine(uint32_t pollIntervalMs = kPollIntervalMs);
    ~LRootModuleEngine() override;

    /// Once. Loads the client library, posts the defaults of all parameters as one batch, and selects the first local
    /// device. kOk even without a library or a device.
    Orn::Result Initialize(uint32_t firstParamID);

    /// Stops the worker and ends the subscription.
    Orn::Result ReleaseInternalReferences() override;

    // Remote devices

    /// The first switching on searches once. When that fails, discovery stays off for good, and this is the answer.
    /// A worker that is already running makes its first search at its next pass.
    Orn::Result SetRemoteDeviceDiscovery(bool on);
    bool IsRemoteDeviceDiscoveryOn() const { return mDiscoveryOn; }

    /// With discovery on, the list that was last announced; otherwise the result of a search made now.
    Orn::Result GetRemoteDeviceList(Orn::Array<Orn::Variant>& deviceIDs);

    Orn::Result GetDeviceInfo(const Orn::Variant& deviceID, Orn::DeviceInfo& info) const;

    // The connection

    /// With `waitForDevice`, a device that is online but refuses stays selected, and is tried again and again.
    Orn::Result SelectDevice(const Orn::Variant& deviceID, bool waitForDevice);
    Orn::Result DisconnectDevice();

    /// Whether a connection that is lost while its device is online is made again. Off at first.
    void SetAutoReconnect(bool on) { mAutoReconnect = on; }

    /// A device that goes offline keeps its state until a write fails or it returns.
    DeviceConnectionState GetConnectionState() const { return mState; }
    /// Empty when no device is selected.
    void GetCurrentDeviceID(Orn::Variant& deviceID) const;

    // Parameters

    /// A parameter's id is this plus its `ParamRow`.
    uint32_t GetFirstParamID() const;

    /// The last known value, or with `direct` the one that the device answers now.
    Orn::Result GetParamValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value, bool direct);

    /// kFailure unless connected. The value is stored and announced even when the device then refuses it.
    Orn::Result SetParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

protected:
    bool AreNotificationsEnabled() const override { return mInitialized; }

private:
    class LWorker;
    class Discovery;

    // Parameter traffic
    Orn::Result OnParamModuleChangeRequest(const Orn::RCPtr<Orn::LNotification>& notification);
    Orn::Result OnParamChanges(std::span<const Orn::ParamValue> changes);
    Orn::Result PostParamChange(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);
    void ReportParams(const Orn::ParamRange& range);

    // The connection
    Orn::Result ForgetDevice();
    bool IsDeviceOnline(const Orn::Variant& deviceID) const;
    bool IsCurrentDeviceOnline() const;
    void UpdateConnectionState();
    DeviceConnectionState DecideConnectionState();
    void SetConnectionState(DeviceConnectionState state);

    // The worker
    Orn::Result StartWorker();
    bool StopWorker();
    void StopWorkerIfIdle();
    void RequestStop();
    void Run();
    void RetryConnection();
    void PublishRemoteDevices(const Orn::Array<Orn::Variant>& deviceIDs);

    const uint32_t mPollIntervalMs;
    Orn::LNotificationHandler<LRootModuleEngine> mHandler{*this};
    bool mInitialized = false;
    /// Empty until discovery has been switched on for the first time.
    std::optional<Orn::Result> mPrimeResult;

    // Set by `Initialize`, before any other thread runs.
    Orn::RCPtr<Orn::LNotificationCenter> mCenter;
    Orn::RCPtr<LDeviceCommunication> mCommunication;
    Orn::RCPtr<LRootModule> mRootModule;

    std::atomic<bool> mStopRequested = true;
    std::atomic<bool> mAutoReconnect = false;
    std::atomic<bool> mDiscoveryOn = false;

    /// Guards what follows; the state may also be read without it. Taken before the root module's lock.
    mutable Orn::Mutex mLock;
    std::atomic<DeviceConnectionState> mState = DeviceConnectionState::Disconnected;
    bool mConnectRequested = false;
    Orn::Variant mCurrentDeviceID;
    /// The device whose connection was lost.
    Orn::Variant mSavedDeviceID;
    Orn::Array<Orn::Variant> mRemoteDevices;

    Orn::Event mWakeEvent{Orn::ResetMode::Automatic};
    const Orn::RCPtr<Orn::LEvent> mRunEnded = Orn::LEvent::Create();
    Orn::RetriggerableThreader mThreader;
};
