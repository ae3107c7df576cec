#pragma once

#include "DeviceControl/Communication/RemlinkInterface.h"
#include "ornframework/Threading/Mutex.h"

#include <atomic>
#include <memory>

/// Takes the parameter values that a device reports.
class DeviceCommunicationReceiver {
public:
    /// On the delivery thread, or on the caller's for a loop-back probe. The batch may be malformed.
    virtual Orn::Result ReceiveParamValues(const Orn::ParamValues& batch) = 0;

protected:
    ~DeviceCommunicationReceiver() = default;
};

/// The engine's link to one device at a time.
///
/// `Open` comes before other threads use the object; after it, any thread may call any operation. Unless it says
/// otherwise, an operation answers the client library's result, or kLibraryMissing without the library.
class LDeviceCommunicationBase : public virtual Orn::LRefCountedObject {
public:
    ~LDeviceCommunicationBase() override;

    virtual int32_t GetInterfaceType() const = 0;

    /// Loads the client library: kOk even when it is missing, and kNothingToDo the second time.
    virtual Orn::Result Open() = 0;

    virtual bool IsAvailable() const { return true; }
    virtual void Idle() {}

    // The receiver

    /// Not owned. Disable the receiver before it goes.
    void SetReceiver(DeviceCommunicationReceiver* receiver) { mReceiver = receiver; }

    /// Off at first. Answers `enabled`.
    virtual bool SetReceiverEnabled(bool enabled);

    /// Hands the receiver one entry for ReservedParam::kLoopbackProbe, [value, IsAvailable], at once and on this
    /// thread. False without a receiver.
    bool SendLoopbackProbe(uint64_t value);

    /// Waits for a probe that is under way on another thread.
    void Synchronize() const;

    // Searching

    /// The local devices. kOk, or kFailure with `deviceIDs` empty.
    Orn::Result FindDevices(const Orn::Array<GUID>& guids, Orn::Array<Orn::Variant>& deviceIDs) const;

    /// Searches until the list differs from what `deviceIDs` holds (kOk), the time is up (kNothingToDo), or a search
    /// fails (kFailure). Without any time it searches once.
    Orn::Result FindRemoteDevices(const Orn::Array<GUID>& guids, Orn::Array<Orn::Variant>& deviceIDs,
                                  uint32_t timeBudgetMs, const Orn::SearchOptions& options = {}) const;

    Orn::Result RefreshRemoteDevices(const Orn::Array<GUID>& guids, Orn::Array<Orn::Variant>& deviceIDs) const;
    Orn::Result GetDeviceInfo(const Orn::Variant& deviceID, Orn::DeviceInfo& info) const;

    // The connection

    /// The operations below address this device from now on, even when connecting fails.
    virtual Orn::Result Connect(const Orn::Variant& deviceID) = 0;
    Orn::Result Disconnect();
    bool IsDeviceConnected(int32_t flag = 1, int32_t timeoutMs = Orn::kConnectionTestTimeoutMs) const;

    /// RemlinkApi::kNotConnected, with the id copied out all the same, when the device is not connected.
    Orn::Result GetConnectedDeviceId(Orn::Variant& deviceID) const;

    // Parameters

    /// The values arrive later, at the receiver.
    Orn::Result RequestParamRanges(const Orn::ParamRanges& ranges);
    Orn::Result RequestParamValues(const Orn::ParamDescriptors& descriptors);
    Orn::Result RequestParamValue(const Orn::ParamDescriptor& descriptor);

    Orn::Result GetParamRanges(const Orn::ParamRanges& ranges, Orn::ParamValues& values) const;
    Orn::Result GetParamValues(const Orn::ParamDescriptors& descriptors, Orn::ParamValues& values) const;
    Orn::Result SetParamValues(const Orn::ParamValues& values);

    /// Before `Open`, it answers the availability, the vendor and the product itself, and kFailure for a module's id.
    Orn::Result GetParamValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value) const;

    /// ReservedParam::kLoopbackProbe sends a probe. Before `Open`, kFailure for a module's id.
    Orn::Result SetParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

    Orn::Result GetDeviceName(Orn::Variant& name) const;
    Orn::Result SetDeviceName(const Orn::Variant& name);
    Orn::Result GetVendorIndex(uint32_t& index) const;

    /// Takes the writes of the ids -242 to -240, which never reach the library. By default kFailure.
    virtual Orn::Result HandleReservedParam(int32_t id);

protected:
    Orn::Result OpenLibrary();
    Orn::Result ConnectLibrary(const Orn::Variant& deviceID, RemlinkApi::ParamChangeCallback* callback, void* context);
    /// Disconnects first.
    void CloseLibrary();

    bool IsReceiverEnabled() const { return mReceiverEnabled; }
    /// Does nothing without a receiver.
    void Deliver(const Orn::ParamValues& batch) const;

private:
    Orn::Variant CopyDeviceID() const;
    template <class Operation, class... Arguments>
    Orn::Result Forward(Operation operation, Arguments&&... arguments) const;
    Orn::Result GetBuiltInValue(int32_t id, Orn::Variant& value) const;

    /// Guards the device id, and is held while a probe is delivered; never across a call of the library.
    mutable Orn::Mutex mLock;
    std::unique_ptr<Orn::RemlinkInterface> mLibrary;
    Orn::Variant mDeviceID;
    std::atomic<bool> mReceiverEnabled = false;
    std::atomic<DeviceCommunicationReceiver*> mReceiver = nullptr;
};
