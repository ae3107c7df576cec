#include "DeviceControl/Communication/DeviceCommunicationInterface.h"

#include "ornframework/ObjectBase/NoDestructor.h"

#include <set>

using namespace Orn;

namespace {

/// The contexts that a callback may follow. The library does not promise that a disconnection waits for a callback
/// that is under way, and it outlives a communication for as long as a gateway uses it.
struct LiveContexts {
    Mutex lock;
    std::set<const void*> contexts;
};

LiveContexts& GetLiveContexts() {
    static NoDestructor<LiveContexts> live;
    return *live;
}

} // namespace

template <int32_t InterfaceType>
class LDeviceCommunicationInterfaceT<InterfaceType>::LDeviceCommunicationThreadWorker final : public LThreadWorker {
public:
    // Takes no reference: the threader's keeps the communication alive, and another would put off its teardown.
    Result Run(const RCPtr<LRefCountedObject>& parameter) override {
        if (auto* const communication = dynamic_cast<LDeviceCommunicationInterfaceT*>(parameter.Get()))
            communication->DrainQueue();
        return kOk;
    }
};

template <int32_t InterfaceType>
RCPtr<LDeviceCommunicationInterfaceT<InterfaceType>> LDeviceCommunicationInterfaceT<InterfaceType>::Create() {
    auto communication = MakeRC<LDeviceCommunicationInterfaceT>();
    communication->mThreader = LEventGatedThreader::Create(
        communication->mWakeEvent, MakeRC<LDeviceCommunicationThreadWorker>(), communication, ThreadPriority::Normal);
    communication->AdjustInternalReferences(1);

    LiveContexts& live = GetLiveContexts();
    const MutexGuard guard(live.lock);
    live.contexts.insert(communication.Get());
    return communication;
}

template <int32_t InterfaceType>
Result LDeviceCommunicationInterfaceT<InterfaceType>::Connect(const Variant& deviceID) {
    return ConnectLibrary(deviceID, &OnParamChange, this);
}

template <int32_t InterfaceType> bool LDeviceCommunicationInterfaceT<InterfaceType>::SetReceiverEnabled(bool enabled) {
    LDeviceCommunicationBase::SetReceiverEnabled(enabled);
    if (!enabled) {
        const MutexGuard waitForDrain(mDrainLock);
    }
    return enabled;
}

template <int32_t InterfaceType> Result LDeviceCommunicationInterfaceT<InterfaceType>::ReleaseInternalReferences() {
    SetReceiverEnabled(false);
    {
        LiveContexts& live = GetLiveContexts();
        const MutexGuard guard(live.lock);
        live.contexts.erase(this);
    }
    CloseLibrary();
    if (mThreader) {
        AdjustInternalReferences(-1);
        mThreader = nullptr;
    }
    return LDeviceCommunicationBase::ReleaseInternalReferences();
}

template <int32_t InterfaceType>
void LDeviceCommunicationInterfaceT<InterfaceType>::OnParamChange(void* context, const Variant*,
                                                                  const ParamValues* batch) noexcept try {
    LiveContexts& live = GetLiveContexts();
    const MutexGuard guard(live.lock);
    if (!batch || !live.contexts.contains(context))
        return;
    auto& communication = *static_cast<LDeviceCommunicationInterfaceT*>(context);
    communication.mQueue.Enqueue(MakeRC<LWrapper<ParamValues>>(*batch));
    communication.mWakeEvent->Set();
} catch (const std::bad_alloc&) {
    // The batch is lost; no exception may reach the library.
}

template <int32_t InterfaceType> void LDeviceCommunicationInterfaceT<InterfaceType>::DrainQueue() {
    const MutexGuard guard(mDrainLock);
    if (!IsReceiverEnabled())
        return;
    // A receiver that is disabled meanwhile wants no more of what this drain has begun.
    while (const auto batch = mQueue.TryDequeue()) {
        if (IsReceiverEnabled())
            Deliver(*batch);
    }
}

template class LDeviceCommunicationInterfaceT<kRemlinkInterfaceType>;
