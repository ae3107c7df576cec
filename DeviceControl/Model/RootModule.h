#pragma once

#include "DeviceControl/Model/ParamCache.h"
#include "DeviceControl/Model/RootModuleInterface.h"

#include <functional>

/// Joins the module tree to the parameter cache and to the device, and reports every value that changes.
///
/// `Attach` comes first. After it, any thread may call `ReadParamValue`, `WriteParamValue` and `ReceiveParamValues`,
/// which take the root's lock; the modules below are used under it.
class LRootModule final : public IRootModule, public DeviceCommunicationReceiver {
public:
    /// Runs on the thread that made the change, with the root's lock held.
    using ChangeCallback = std::function<Orn::Result(std::span<const Orn::ParamValue> changes)>;

    static Orn::RCPtr<LRootModule> Create(bool notConnected);
    ~LRootModule() override;

    /// Numbers the tree, fills the cache with the defaults and starts to receive.
    Orn::Result Attach(ChangeCallback changeCallback, Orn::RCPtr<LParamCache> cache,
                       Orn::RCPtr<LDeviceCommunication> communication, uint32_t firstParamID);

    /// Leaves the present device, and asks the new one for its name and all its values.
    Orn::Result ConnectDevice(const Orn::Variant& deviceID);

    /// Waits for a batch that is being received.
    Orn::Result StopDelivery();

    const Orn::RCPtr<LParamCache>& GetParamCache() const { return mCache; }
    const Orn::RCPtr<LDeviceCommunication>& GetDeviceCommunication() const override { return mCommunication; }

    /// A negative id is read from the device.
    Orn::Result ReadParamValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value) override;
    /// ReservedParam::kLoopbackProbe comes straight back as a change.
    Orn::Result WriteParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value) override;
    /// Skips malformed entries. One that no module takes is reported without its key, and not stored.
    Orn::Result ReceiveParamValues(const Orn::ParamValues& batch) override;

    /// As `StoreParamValue`, but the data monitor of the physical sources is only reported.
    Orn::Result SetParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value) override;
    Orn::Variant GetParamValue(const Orn::ParamDescriptor& descriptor) override { return LoadParamValue(descriptor); }

    /// Stores and reports the value when it differs from the one read from the cache, which is empty where nothing can
    /// be read. kUnplaceable when the cache refuses a value that differs.
    Orn::Result StoreParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value) override;
    Orn::Variant LoadParamValue(const Orn::ParamDescriptor& descriptor) override;

    Orn::Result NotifyParamChanged(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value) override;
    Orn::Result ReportChanges(std::span<const Orn::ParamValue> changes) { return mChangeCallback(changes); }

private:
    template <class T, class... Arguments> friend Orn::RCPtr<T> Orn::MakeRC(Arguments&&...);

    explicit LRootModule(bool notConnected) : IRootModule(notConnected) {}

    void CreateDevice();
    Orn::RCPtr<LParameterizedModule> GetChild(size_t /*index*/) override { return mDevice; }

    void SeedCache();
    void ReceiveParamValue(const Orn::ParamValue& entry);
    Orn::ParamDescriptor ToCacheDescriptor(const Orn::ParamDescriptor& descriptor) const;

    Orn::RCPtr<IDevice> mDevice;
    ChangeCallback mChangeCallback;
    Orn::RCPtr<LDeviceCommunication> mCommunication;
    Orn::RCPtr<LParamCache> mCache;
    /// Taken after the engine's lock and before the cache's.
    Orn::Mutex mLock;
};
