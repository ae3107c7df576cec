#pragma once

#include "DeviceControl/Communication/RemlinkGateway.h"
#include "ornframework/Notification/NotificationHandler.h"
#include "ornframework/Utilities/Storage/Pair.h"

#include <atomic>

namespace Orn {

/// The id as an unsigned decimal number.
String ParamAccessorDescriptorToString(const ParamDescriptor& descriptor);

using LAccessorParamChange = LPair<ParamDescriptor, Variant, &ParamAccessorDescriptorToString>;

/// Dispatched by an accessor for each value that its device reports, on the gateway's thread.
/// The parameter is an `LAccessorParamChange`.
inline constexpr NotificationId kNidServerParamAccessorParamChange{L"NID_SERVER_PARAM_ACCESSOR_PARAM_CHANGE"};

/// Direct access to the parameters of one remote device, through its gateway. Used on one thread; but one that is
/// released while it relays a batch dies on the gateway's thread, so subscribers leave before that release.
///
/// Until `Start` there is no gateway, and every operation on the device answers kFailure or false.
class LServerParamAccessor : public LNotificationClient, public LNotificationDistributor {
public:
    /// Started. Whether the device could be reached shows in `Connect`.
    static RCPtr<LServerParamAccessor> Create(const Variant& deviceID);

    explicit LServerParamAccessor(const Variant& deviceID) : mDeviceID(deviceID) {}

    /// Takes the device's gateway, tries to connect and subscribes to it.
    void Start();

    /// True when the device is connected now or was already. When the library has lost a device that is online, it
    /// is searched for and tried once more.
    bool Connect();
    bool IsDeviceConnected(int32_t flag) const;
    Result GetDeviceInfo(DeviceInfo& info, int32_t flag) const;

    /// The value arrives later, as kNidServerParamAccessorParamChange.
    Result RequestParamValue(const ParamDescriptor& descriptor);
    Result GetParamValue(const ParamDescriptor& descriptor, Variant& value) const;
    Result SetParamValue(const ParamDescriptor& descriptor, const Variant& value);

    /// Off at first; what arrives while it is off is dropped. Answers `enable`.
    bool EnableForwarding(bool enable) { return mForwardingEnabled = enable; }
    bool IsForwardingEnabled() const { return mForwardingEnabled; }

    /// Detaches the subscribers and leaves the gateway's notifications.
    Result ReleaseInternalReferences() override;

protected:
    /// On the gateway's thread.
    virtual bool IsRelayActive() const { return true; }
    bool AreNotificationsEnabled() const override { return mHandlerReady && IsRelayActive(); }

private:
    /// False when the device is not online.
    bool RefreshDevice();
    Result OnRemlinkParamChange(const RCPtr<LNotification>& notification);

    LNotificationHandler<LServerParamAccessor> mHandler{*this};
    /// Keeps the gateway's thread out of the handler until the binding is complete.
    std::atomic<bool> mHandlerReady = false;
    std::atomic<bool> mForwardingEnabled = false;
    const Variant mDeviceID;
    RCPtr<LRemlinkGateway> mGateway;
};

} // namespace Orn
