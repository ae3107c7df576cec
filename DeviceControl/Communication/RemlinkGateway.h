#pragma once

#include "DeviceControl/Communication/RemlinkInterface.h"
#include "ornframework/Notification/NotificationDistributor.h"
#include "ornframework/ObjectBase/Wrapper.h"
#include "ornframework/Threading/ThreadPool.h"
#include "ornframework/Utilities/Storage/RCPtrQueue.h"

#include <atomic>
#include <memory>

namespace Orn {

/// Dispatched by a gateway on its own thread, in the order of arrival. The parameter is an `LWrapper<ParamValues>`,
/// which may be malformed.
inline constexpr NotificationId kNidRemlinkParamChange{L"NID_REMLINK_PARAM_CHANGE"};

/// Shared access to one device, beside the engine's own connection. A device has at most one gateway.
///
/// It disconnects the device and dies with its last user; a subscription is no use, but a dispatch that is under way
/// is one until it ends. Any thread. Results are the client library's, or kLibraryMissing.
class LRemlinkGateway final : public LNotificationDistributor {
public:
    /// Found or made; not yet connected when it is new.
    static RCPtr<LRemlinkGateway> GetGateway(const Variant& deviceID);

    /// No gateway that exists now dispatches again, once the batch that it is dispatching is done.
    static void CancelAll();

    // These three load the library for the call, unless a gateway has it. A failed search leaves the list alone.
    static Result FindRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs,
                                    const SearchOptions& options = {});
    static Result RefreshRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs);
    static Result GetDeviceInfo(const Variant& deviceID, DeviceInfo& info, int32_t flag);

    ~LRemlinkGateway() override;

    Result GetDeviceInfo(DeviceInfo& info, int32_t flag) const;
    bool IsDeviceConnected(int32_t flag, int32_t timeoutMs) const;

    /// Connects this gateway's own device.
    Result Connect();
    /// The device's batches go to its own gateway, if it has one.
    Result ConnectDevice(const Variant& deviceID);
    Result Disconnect(const Variant& deviceID);

    /// The values arrive later, as kNidRemlinkParamChange.
    Result RequestParamRanges(const ParamRanges& ranges);
    Result RequestParamValues(const ParamDescriptors& descriptors);
    Result RequestParamValue(const ParamDescriptor& descriptor);

    Result GetParamRanges(const ParamRanges& ranges, ParamValues& values) const;
    Result GetParamValues(const ParamDescriptors& descriptors, ParamValues& values) const;
    Result GetParamValue(const ParamDescriptor& descriptor, Variant& value) const;
    Result SetParamValue(const ParamDescriptor& descriptor, const Variant& value);
    Result SetParamValues(const ParamValues& values);

    Result GetDeviceName(Variant& name) const;
    Result SetDeviceName(const Variant& name);

    int32_t Release() override;
    Result ReleaseInternalReferences() override;

private:
    class LibraryInterfaceHolder;
    struct DeviceList;
    template <class T, class... Arguments> friend RCPtr<T> MakeRC(Arguments&&...);

    static constexpr int kInitialQueueCapacity = 1024;

    explicit LRemlinkGateway(const Variant& deviceID);

    static DeviceList& GetDeviceList();
    static void OnParamChange(void* context, const Variant* deviceID, const ParamValues* batch) noexcept;

    Result DrainQueue(const RCPtr<LRefCountedObject>& parameter);
    /// Null once delivery has ended, when the gateway may be on its way out.
    RCPtr<LRemlinkGateway> RetainForDelivery();
    /// Leaves the list, ends delivery and disconnects; once.
    void Retire();

    const Variant mDeviceID;
    const std::shared_ptr<const RemlinkInterface> mLibrary;
    Mutex mQueueLock;
    RCPtrQueue<LWrapper<ParamValues>, kInitialQueueCapacity> mQueue{&mQueueLock};
    const RCPtr<LThreadPool> mThreadPool;
    /// Holds an internal reference on this gateway; set for as long as the gateway is in the device list.
    RCPtr<LThreadWorkerProxy<LRemlinkGateway>> mWorkerProxy;
    /// Cleared for good, under the list's `usersLock`.
    std::atomic<bool> mDelivering = true;
};

} // namespace Orn
