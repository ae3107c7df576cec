#include "DeviceControl/Communication/ServerParamAccessor.h"

namespace Orn {

String ParamAccessorDescriptorToString(const ParamDescriptor& descriptor) {
    return String::FromUInt(static_cast<uint32_t>(descriptor.id));
}

RCPtr<LServerParamAccessor> LServerParamAccessor::Create(const Variant& deviceID) {
    auto accessor = MakeRC<LServerParamAccessor>(deviceID);
    accessor->Start();
    return accessor;
}

void LServerParamAccessor::Start() {
    mGateway = LRemlinkGateway::GetGateway(mDeviceID);
    mGateway->Connect();
    mHandler.AddHandler(&LServerParamAccessor::OnRemlinkParamChange, mGateway, kNidRemlinkParamChange);
    mHandlerReady = true;
}

bool LServerParamAccessor::Connect() {
    if (mDeviceID.IsEmpty() || !mGateway)
        return false;
    Result result = mGateway->Connect();
    if ((result == RemlinkApi::kDeviceNotFound || result == RemlinkApi::kDeviceNotReachable) && RefreshDevice())
        result = mGateway->Connect();
    return Succeeded(result) || result == RemlinkApi::kAlreadyConnected;
}

bool LServerParamAccessor::RefreshDevice() {
    DeviceInfo info;
    if (Failed(GetDeviceInfo(info, 0)) || !info.IsOnline())
        return false;
    Array<Variant> found;
    LRemlinkGateway::RefreshRemoteDevices({info.GetGuid()}, found);
    return true;
}

bool LServerParamAccessor::IsDeviceConnected(int32_t flag) const {
    return mGateway && mGateway->IsDeviceConnected(flag, kConnectionTestTimeoutMs);
}

Result LServerParamAccessor::GetDeviceInfo(DeviceInfo& info, int32_t flag) const {
    return mGateway ? mGateway->GetDeviceInfo(info, flag) : kFailure;
}

Result LServerParamAccessor::RequestParamValue(const ParamDescriptor& descriptor) {
    return mGateway ? mGateway->RequestParamValue(descriptor) : kFailure;
}

Result LServerParamAccessor::GetParamValue(const ParamDescriptor& descriptor, Variant& value) const {
    return mGateway ? mGateway->GetParamValue(descriptor, value) : kFailure;
}

Result LServerParamAccessor::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    return mGateway ? mGateway->SetParamValue(descriptor, value) : kFailure;
}

Result LServerParamAccessor::ReleaseInternalReferences() {
    DetachAllClients();
    return LNotificationClient::ReleaseInternalReferences();
}

Result LServerParamAccessor::OnRemlinkParamChange(const RCPtr<LNotification>& notification) {
    const auto batch = notification->GetParameterAs<LWrapper<ParamValues>>();
    if (!batch || !IsForwardingEnabled())
        return kHandled;
    for (const ParamValue& entry : batch->GetEntries())
        Dispatch(kNidServerParamAccessorParamChange, MakeRC<LAccessorParamChange>(entry.descriptor, entry.value));
    return kHandled;
}

} // namespace Orn
