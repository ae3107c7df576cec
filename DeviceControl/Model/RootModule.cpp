#include "DeviceControl/Model/RootModule.h"

#include "DeviceControl/Model/Modules.h"

using namespace Orn;

RCPtr<LRootModule> LRootModule::Create(bool notConnected) {
    RCPtr<LRootModule> root = MakeRC<LRootModule>(notConnected);
    root->CreateDevice();
    return root;
}

LRootModule::~LRootModule() {
    if (mCommunication) {
        StopDelivery();
        mCommunication->SetReceiver(nullptr);
        mCommunication->Disconnect();
    }
    if (mDevice)
        mDevice->ClearParent();
}

void LRootModule::CreateDevice() {
    mDevice = LDevice::Create();
}

Result LRootModule::Attach(ChangeCallback changeCallback, RCPtr<LParamCache> cache,
                           RCPtr<LDeviceCommunication> communication, uint32_t firstParamID) {
    mChangeCallback = std::move(changeCallback);
    mCache = std::move(cache);
    mCommunication = std::move(communication);
    SetFirstParamID(nullptr, firstParamID, 0);
    SeedCache();

    mCommunication->SetReceiver(this);
    mCommunication->SetReceiverEnabled(true);
    mCommunication->Idle();
    return kOk;
}

void LRootModule::SeedCache() {
    for (uint32_t row = 0; row < kParamCount; ++row) {
        const int32_t id = IdAt(row);
        if (const RCPtr<LParameterizedModule> module = FindModule(id))
            mCache->SetValue(ToCacheDescriptor(ParamDescriptor(id)), module->GetParamValueDefault(id),
                             /*notify=*/false);
    }
}

Result LRootModule::ConnectDevice(const Variant& deviceID) {
    mCommunication->Disconnect();
    const Result result = mCommunication->Connect(deviceID);
    SetNotConnected(Failed(result));
    if (Failed(result))
        return result;

    const ParamRange everything{IdAt(0), kParamCount};
    ParamRanges ranges;
    ranges.Set({&everything, 1});
    mCommunication->RequestParamRanges(ranges);
    mCommunication->RequestParamValue(ParamDescriptor(ReservedParam::kDeviceName));
    return result;
}

Result LRootModule::StopDelivery() {
    mCommunication->SetReceiverEnabled(false);
    return kOk;
}

Result LRootModule::ReadParamValue(const ParamDescriptor& descriptor, Variant& value) {
    const MutexGuard guard(mLock);
    return descriptor.id >= 0 ? IRootModule::ReadParamValue(descriptor, value)
                              : mCommunication->GetParamValue(descriptor, value);
}

Result LRootModule::WriteParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    const MutexGuard guard(mLock);
    if (descriptor.id == ReservedParam::kLoopbackProbe)
        return mCommunication->SendLoopbackProbe(static_cast<uint64_t>(value.ToInt64())) ? kOk : kNothingToDo;
    return IRootModule::WriteParamValue(descriptor, value);
}

Result LRootModule::ReceiveParamValues(const ParamValues& batch) {
    const Array<ParamValue> entries = batch.GetEntries();
    const MutexGuard guard(mLock);
    for (const ParamValue& entry : entries)
        ReceiveParamValue(entry);
    return kOk;
}

void LRootModule::ReceiveParamValue(const ParamValue& entry) {
    const int32_t id = entry.descriptor.id;
    if (const RCPtr<LParameterizedModule> module = FindWriteTarget(id)) {
        module->SetParamValueLocal(entry.descriptor, entry.value, /*fromDevice=*/true);
        return;
    }
    if (id == ReservedParam::kIsAvailable && entry.value.ToBool())
        PropagateDownFirst();
    NotifyParamChanged(ParamDescriptor(id), entry.value);
}

Result LRootModule::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    if (descriptor.id != IdAt(ParamRow::kPhysicalSourceDataMonitor))
        return StoreParamValue(descriptor, value);
    NotifyParamChanged(descriptor, value);
    return kOk;
}

Result LRootModule::StoreParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    if (OffsetOf(descriptor.id) >= kParamCount)
        return kUnplaceable;
    const ParamDescriptor cached = ToCacheDescriptor(descriptor);
    // What cannot be read counts as empty, so the empty value changes nothing there.
    Variant current;
    mCache->GetValue(cached, current);
    if (current == value)
        return kOk;
    // A write that the cache refuses has changed nothing, so there is nothing to report.
    if (Failed(mCache->SetValue(cached, value, /*notify=*/true)))
        return kUnplaceable;
    NotifyParamChanged(descriptor, value);
    return kOk;
}

Variant LRootModule::LoadParamValue(const ParamDescriptor& descriptor) {
    Variant value;
    mCache->GetValue(ToCacheDescriptor(descriptor), value);
    return value;
}

Result LRootModule::NotifyParamChanged(const ParamDescriptor& descriptor, const Variant& value) {
    const ParamValue change{descriptor, value};
    return ReportChanges({&change, 1});
}

ParamDescriptor LRootModule::ToCacheDescriptor(const ParamDescriptor& descriptor) const {
    return {static_cast<int32_t>(OffsetOf(descriptor.id)), descriptor.key};
}
