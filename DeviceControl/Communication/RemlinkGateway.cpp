#include "DeviceControl/Communication/RemlinkGateway.h"

#include "DeviceControl/Model/ParamIds.h"
#include "ornframework/ObjectBase/NoDestructor.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orn {

/// The one library interface that all gateways and static queries share. It lives while any of them holds it.
class LRemlinkGateway::LibraryInterfaceHolder {
public:
    static std::shared_ptr<const RemlinkInterface> GetInterface() {
        static NoDestructor<LibraryInterfaceHolder> holder;
        const MutexGuard guard(holder->mLock);
        auto library = holder->mLibrary.lock();
        if (!library)
            holder->mLibrary = library = std::make_shared<RemlinkInterface>(RemlinkInterface::LocateLibrary());
        return library;
    }

private:
    Mutex mLock;
    std::weak_ptr<const RemlinkInterface> mLibrary;
};

/// The gateways that have a user. A change takes both locks, in this order; reading takes either.
struct LRemlinkGateway::DeviceList {
    LRemlinkGateway* Find(const Variant& deviceID) const {
        const auto found = std::ranges::find(gateways, deviceID, &LRemlinkGateway::mDeviceID);
        return found != gateways.end() ? *found : nullptr;
    }

    /// Held to take a reference from the list, and to give any reference back. So nobody revives a gateway whose last
    /// user is leaving, and its device is disconnected before a successor can connect it.
    Mutex usersLock;

    /// The library's callback takes this one alone. Since the library may wait for its callback, it is never held
    /// across a call of the library.
    Mutex callbackLock;

    std::vector<LRemlinkGateway*> gateways;
};

LRemlinkGateway::DeviceList& LRemlinkGateway::GetDeviceList() {
    static NoDestructor<DeviceList> list;
    return *list;
}

// Life cycle

RCPtr<LRemlinkGateway> LRemlinkGateway::GetGateway(const Variant& deviceID) {
    DeviceList& list = GetDeviceList();
    const MutexGuard usersGuard(list.usersLock);
    if (LRemlinkGateway* const existing = list.Find(deviceID))
        return RCPtr(existing);

    auto gateway = MakeRC<LRemlinkGateway>(deviceID);
    gateway->mWorkerProxy = MakeRC<LThreadWorkerProxy<LRemlinkGateway>>(gateway, &LRemlinkGateway::DrainQueue);
    gateway->AdjustInternalReferences(1);

    const MutexGuard callbackGuard(list.callbackLock);
    list.gateways.push_back(gateway.Get());
    return gateway;
}

LRemlinkGateway::LRemlinkGateway(const Variant& deviceID)
    : mDeviceID(deviceID), mLibrary(LibraryInterfaceHolder::GetInterface()),
      mThreadPool(LThreadPool::Create(1, ThreadPriority::Highest)) {}

LRemlinkGateway::~LRemlinkGateway() {
    // A pass that began before the proxy was detached still reads this object.
    mThreadPool->Shutdown();
}

int32_t LRemlinkGateway::Release() {
    {
        const MutexGuard guard(GetDeviceList().usersLock);
        // In this order, a subscription that is being made meanwhile cannot hide its maker's reference.
        const int32_t internalCount = GetInternalRefCount();
        if (GetRefCount() - internalCount > 1)
            return LNotificationDistributor::Release();
        Retire();
    }
    // Outside the lock, which the pool's thread may need before the destructor can have it ended.
    return LNotificationDistributor::Release();
}

Result LRemlinkGateway::ReleaseInternalReferences() {
    Retire();
    DetachAllClients();
    return LNotificationDistributor::ReleaseInternalReferences();
}

void LRemlinkGateway::Retire() {
    DeviceList& list = GetDeviceList();
    const MutexGuard usersGuard(list.usersLock);
    if (const MutexGuard callbackGuard(list.callbackLock); std::erase(list.gateways, this) == 0)
        return;
    mDelivering = false;
    // From inside a pass the proxy keeps its reference, as an ordinary one, until the pool has dropped the proxy.
    AdjustInternalReferences(-1);
    std::exchange(mWorkerProxy, nullptr)->Detach();
    Disconnect(mDeviceID);
}

void LRemlinkGateway::CancelAll() {
    DeviceList& list = GetDeviceList();
    const MutexGuard guard(list.usersLock);
    // The proxies stay attached: a pass that turns out to be the last user relies on that reference to reach its end.
    for (LRemlinkGateway* const gateway : list.gateways)
        gateway->mDelivering = false;
}

// Delivery

void LRemlinkGateway::OnParamChange(void* context, const Variant* deviceID, const ParamValues* batch) noexcept try {
    if (!deviceID || !batch)
        return;
    DeviceList& list = *static_cast<DeviceList*>(context);
    const MutexGuard guard(list.callbackLock);
    LRemlinkGateway* const gateway = list.Find(*deviceID);
    if (!gateway || !gateway->mDelivering)
        return;
    gateway->mQueue.Enqueue(MakeRC<LWrapper<ParamValues>>(*batch));
    // A pass that has not begun will find this batch too.
    if (gateway->mThreadPool->GetPendingCount() == 0)
        gateway->mThreadPool->QueueWork(gateway->mWorkerProxy, nullptr, ThreadPriority::Normal);
} catch (const std::bad_alloc&) {
    // The batch is lost; no exception may reach the library.
}

Result LRemlinkGateway::DrainQueue(const RCPtr<LRefCountedObject>&) {
    while (const auto batch = mQueue.TryDequeue()) {
        // For one batch at a time, or a steady stream would keep the gateway alive.
        const RCPtr<LRemlinkGateway> keepAlive = RetainForDelivery();
        if (!keepAlive)
            break;
        Dispatch(kNidRemlinkParamChange, batch);
    }
    return kOk;
}

RCPtr<LRemlinkGateway> LRemlinkGateway::RetainForDelivery() {
    const MutexGuard guard(GetDeviceList().usersLock);
    return RCPtr(mDelivering ? this : nullptr);
}

// Queries without a gateway

Result LRemlinkGateway::FindRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs,
                                          const SearchOptions& options) {
    return LibraryInterfaceHolder::GetInterface()->FindRemoteDevices(guids, deviceIDs, SearchKind::Ordinary, options);
}

Result LRemlinkGateway::RefreshRemoteDevices(const Array<GUID>& guids, Array<Variant>& deviceIDs) {
    return LibraryInterfaceHolder::GetInterface()->FindRemoteDevices(guids, deviceIDs, SearchKind::Refresh);
}

Result LRemlinkGateway::GetDeviceInfo(const Variant& deviceID, DeviceInfo& info, int32_t flag) {
    return LibraryInterfaceHolder::GetInterface()->GetDeviceInfo(deviceID, info, flag);
}

// The device

Result LRemlinkGateway::GetDeviceInfo(DeviceInfo& info, int32_t flag) const {
    return mLibrary->GetDeviceInfo(mDeviceID, info, flag);
}

bool LRemlinkGateway::IsDeviceConnected(int32_t flag, int32_t timeoutMs) const {
    return mLibrary->IsDeviceConnected(mDeviceID, flag, timeoutMs);
}

Result LRemlinkGateway::Connect() {
    return ConnectDevice(mDeviceID);
}

Result LRemlinkGateway::ConnectDevice(const Variant& deviceID) {
    return mLibrary->ConnectDevice(deviceID, &OnParamChange, &GetDeviceList());
}

Result LRemlinkGateway::Disconnect(const Variant& deviceID) {
    return mLibrary->DisconnectDevice(deviceID);
}

Result LRemlinkGateway::RequestParamRanges(const ParamRanges& ranges) {
    return mLibrary->RequestParamRanges(mDeviceID, ranges);
}

Result LRemlinkGateway::RequestParamValues(const ParamDescriptors& descriptors) {
    return mLibrary->RequestParamValues(mDeviceID, descriptors);
}

Result LRemlinkGateway::RequestParamValue(const ParamDescriptor& descriptor) {
    return mLibrary->RequestParamValue(mDeviceID, descriptor);
}

Result LRemlinkGateway::GetParamRanges(const ParamRanges& ranges, ParamValues& values) const {
    return mLibrary->GetParamRanges(mDeviceID, ranges, values);
}

Result LRemlinkGateway::GetParamValues(const ParamDescriptors& descriptors, ParamValues& values) const {
    return mLibrary->GetParamValues(mDeviceID, descriptors, values);
}

Result LRemlinkGateway::GetParamValue(const ParamDescriptor& descriptor, Variant& value) const {
    return mLibrary->GetParamValue(mDeviceID, descriptor, value);
}

Result LRemlinkGateway::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    return mLibrary->SetParamValue(mDeviceID, descriptor, value);
}

Result LRemlinkGateway::SetParamValues(const ParamValues& values) {
    return mLibrary->SetParamValues(mDeviceID, values);
}

Result LRemlinkGateway::GetDeviceName(Variant& name) const {
    return GetParamValue(ParamDescriptor(ReservedParam::kDeviceName), name);
}

Result LRemlinkGateway::SetDeviceName(const Variant& name) {
    return SetParamValue(ParamDescriptor(ReservedParam::kDeviceName), name);
}

} // namespace Orn
