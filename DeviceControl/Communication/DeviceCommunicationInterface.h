#pragma once

#include "DeviceControl/Communication/DeviceCommunicationBase.h"
#include "ornframework/ObjectBase/Wrapper.h"
#include "ornframework/Threading/EventGatedThreader.h"
#include "ornframework/Utilities/Storage/RCPtrQueue.h"

/// The device communication over the client library, whose interface type is `kRemlinkInterfaceType`.
///
/// The library's thread only queues a copy of each batch. A delivery thread hands them to the receiver, in order.
/// Batches that arrive while the receiver is disabled wait, until the first batch that arrives after it is enabled
/// again; those still queued when it is disabled during a delivery are dropped.
template <int32_t InterfaceType> class LDeviceCommunicationInterfaceT final : public LDeviceCommunicationBase {
public:
    /// Starts the delivery thread.
    static Orn::RCPtr<LDeviceCommunicationInterfaceT> Create();

    int32_t GetInterfaceType() const override { return InterfaceType; }
    Orn::Result Open() override { return OpenLibrary(); }
    Orn::Result Connect(const Orn::Variant& deviceID) override;

    /// Disabling waits for a delivery that is under way on another thread, so hold no lock that the receiver takes.
    bool SetReceiverEnabled(bool enabled) override;

    /// Disables the receiver, disconnects, lets go of the library and ends the delivery thread.
    Orn::Result ReleaseInternalReferences() override;

private:
    class LDeviceCommunicationThreadWorker;
    template <class T, class... Arguments> friend Orn::RCPtr<T> Orn::MakeRC(Arguments&&...);

    static constexpr int kInitialQueueCapacity = 256;

    LDeviceCommunicationInterfaceT() = default;

    static void OnParamChange(void* context, const Orn::Variant* deviceID, const Orn::ParamValues* batch) noexcept;
    void DrainQueue();

    const Orn::RCPtr<Orn::LEvent> mWakeEvent = Orn::LEvent::Create();
    Orn::Mutex mQueueLock;
    Orn::RCPtrQueue<Orn::LWrapper<Orn::ParamValues>, kInitialQueueCapacity> mQueue{&mQueueLock};
    /// Held for a whole drain. Re-entrant, so that the receiver can disable itself.
    Orn::Mutex mDrainLock;
    /// Holds an internal reference on this object.
    Orn::RCPtr<Orn::LEventGatedThreader> mThreader;
};

inline constexpr int32_t kRemlinkInterfaceType = 1;

extern template class LDeviceCommunicationInterfaceT<kRemlinkInterfaceType>;

using LDeviceCommunication = LDeviceCommunicationInterfaceT<kRemlinkInterfaceType>;
