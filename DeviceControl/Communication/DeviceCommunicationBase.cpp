#include "DeviceControl/Communication/DeviceCommunicationBase.h"

#include "DeviceControl/Model/ParamIds.h"
#include "ornframework/System/Win32.h"

using namespace Orn;

namespace {

constexpr uint32_t kSearchIntervalMs = 250;

constexpr int32_t kFirstHandledParam = -242;
constexpr int32_t kLastHandledParam = -240;

struct Branding {
    const char* vendor;
    const char* product;
};

/// By vendor index.
constexpr Branding kBrandings[] = {{"Corvane Professional", "Linkdeck"}};

} // namespace

LDeviceCommunicationBase::~LDeviceCommunicationBase() {
    CloseLibrary();
}

Variant LDeviceCommunicationBase::CopyDeviceID() const {
    const MutexGuard guard(mLock);
    return mDeviceID;
}

template <class Operation, class... Arguments>
Result LDeviceCommunicationBase::Forward(Operation operation, Arguments&&... arguments) const {
    return mLibrary ? (*mLibrary.*operation)(CopyDeviceID(), arguments...) : kLibraryMissing;
}

Result LDeviceCommunicationBase::OpenLibrary() {
    if (mLibrary)
        return kNothingToDo;
    mLibrary.reset(new (std::nothrow) RemlinkInterface(RemlinkInterface::LocateLibrary()));
    return mLibrary ? kOk : kFailure;
}

Result LDeviceCommunicationBase::ConnectLibrary(const Variant& deviceID, RemlinkApi::ParamChangeCallback* callback,
                                                void* context) {
    if (!mLibrary)
        return kLibraryMissing;
    {
        const MutexGuard guard(mLock);
        mDeviceID = deviceID;
    }
    return mLibrary->ConnectDevice(deviceID, callback, context);
}

void LDeviceCommunicationBase::CloseLibrary() {
    Disconnect();
    mLibrary.reset();
}

bool LDeviceCommunicationBase::SetReceiverEnabled(bool enabled) {
    return mReceiverEnabled = enabled;
}

void LDeviceCommunicationBase::Deliver(const ParamValues& batch) const {
    if (DeviceCommunicationReceiver* const receiver = mReceiver)
        receiver->ReceiveParamValues(batch);
}

bool LDeviceCommunicationBase::SendLoopbackProbe(uint64_t value) {
    if (!mReceiver)
        return false;
    const RCPtr<LDeviceCommunicationBase> keepAlive(this);
    const MutexGuard guard(mLock);
    ParamValues batch;
    batch.Add(ReservedParam::kLoopbackProbe, Variant(),
              Variant::FromArray({Variant(static_cast<int64_t>(value)), Variant(IsAvailable())}));
    Deliver(batch);
    return IsAvailable();
}

void LDeviceCommunicationBase::Synchronize() const {
    const MutexGuard guard(mLock);
}

Result LDeviceCommunicationBase::FindDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs) const {
    deviceIDs.Clear();
    if (!mLibrary)
        return kLibraryMissing;
    return Succeeded(mLibrary->FindDevices(guids, deviceIDs)) ? kOk : kFailure;
}

Result LDeviceCommunicationBase::FindRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs,
                                                   uint32_t timeBudgetMs, const SearchOptions& options) const {
    if (!mLibrary)
        return kLibraryMissing;
    const Array<Variant> previous = deviceIDs;
    for (uint64_t waitedMs = 0;; waitedMs += kSearchIntervalMs) {
        if (Failed(mLibrary->FindRemoteDevices(guids, deviceIDs, SearchKind::Ordinary, options)))
            return kFailure;
        if (deviceIDs != previous)
            return kOk;
        if (waitedMs >= timeBudgetMs)
            return kNothingToDo;
        Sleep(kSearchIntervalMs);
    }
}

Result LDeviceCommunicationBase::RefreshRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs) const {
    return mLibrary ? mLibrary->FindRemoteDevices(guids, deviceIDs, SearchKind::Refresh) : kLibraryMissing;
}

Result LDeviceCommunicationBase::GetDeviceInfo(const Variant& deviceID, DeviceInfo& info) const {
    return mLibrary ? mLibrary->GetDeviceInfo(deviceID, info, 0) : kLibraryMissing;
}

Result LDeviceCommunicationBase::Disconnect() {
    return Forward(&RemlinkInterface::DisconnectDevice);
}

bool LDeviceCommunicationBase::IsDeviceConnected(int32_t flag, int32_t timeoutMs) const {
    return mLibrary && mLibrary->IsDeviceConnected(CopyDeviceID(), flag, timeoutMs);
}

Result LDeviceCommunicationBase::GetConnectedDeviceId(Variant& deviceID) const {
    if (!mLibrary)
        return kLibraryMissing;
    deviceID = CopyDeviceID();
    return IsDeviceConnected() ? kOk : RemlinkApi::kNotConnected;
}

Result LDeviceCommunicationBase::RequestParamRanges(const ParamRanges& ranges) {
    return Forward(&RemlinkInterface::RequestParamRanges, ranges);
}

Result LDeviceCommunicationBase::RequestParamValues(const ParamDescriptors& descriptors) {
    return Forward(&RemlinkInterface::RequestParamValues, descriptors);
}

Result LDeviceCommunicationBase::RequestParamValue(const ParamDescriptor& descriptor) {
    return Forward(&RemlinkInterface::RequestParamValue, descriptor);
}

Result LDeviceCommunicationBase::GetParamRanges(const ParamRanges& ranges, ParamValues& values) const {
    return Forward(&RemlinkInterface::GetParamRanges, ranges, values);
}

Result LDeviceCommunicationBase::GetParamValues(const ParamDescriptors& descriptors, ParamValues& values) const {
    return Forward(&RemlinkInterface::GetParamValues, descriptors, values);
}

Result LDeviceCommunicationBase::SetParamValues(const ParamValues& values) {
    return Forward(&RemlinkInterface::SetParamValues, values);
}

Result LDeviceCommunicationBase::GetParamValue(const ParamDescriptor& descriptor, Variant& value) const {
    return mLibrary ? Forward(&RemlinkInterface::GetParamValue, descriptor, value)
                    : GetBuiltInValue(descriptor.id, value);
}

Result LDeviceCommunicationBase::GetBuiltInValue(int32_t id, Variant& value) const {
    uint32_t vendorIndex = 0;
    GetVendorIndex(vendorIndex);
    switch (id) {
    case ReservedParam::kIsAvailable:
        value = Variant(IsAvailable());
        return kOk;
    case ReservedParam::kDeviceName:
        return GetDeviceName(value);
    case ReservedParam::kVendorName:
        value.SetString(kBrandings[vendorIndex].vendor);
        return kOk;
    case ReservedParam::kProductName:
        value.SetString(kBrandings[vendorIndex].product);
        return kOk;
    default:
        return kFailure;
    }
}

Result LDeviceCommunicationBase::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    if (descriptor.id == ReservedParam::kLoopbackProbe) {
        if (!mReceiver)
            return kFailure;
        return SendLoopbackProbe(static_cast<uint64_t>(value.ToInt64())) ? kOk : kNothingToDo;
    }
    if (descriptor.id >= kFirstHandledParam && descriptor.id <= kLastHandledParam)
        return HandleReservedParam(descriptor.id);
    if (mLibrary)
        return Forward(&RemlinkInterface::SetParamValue, descriptor, value);
    return descriptor.id == ReservedParam::kDeviceName ? SetDeviceName(value) : kFailure;
}

Result LDeviceCommunicationBase::GetDeviceName(Variant& name) const {
    return Forward(&RemlinkInterface::GetParamValue, ParamDescriptor(ReservedParam::kDeviceName), name);
}

Result LDeviceCommunicationBase::SetDeviceName(const Variant& name) {
    return Forward(&RemlinkInterface::SetParamValue, ParamDescriptor(ReservedParam::kDeviceName), name);
}

Result LDeviceCommunicationBase::GetVendorIndex(uint32_t& index) const {
    index = 0;
    return kOk;
}

Result LDeviceCommunicationBase::HandleReservedParam(int32_t) {
    return kFailure;
}
