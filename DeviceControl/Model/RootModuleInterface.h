#pragma once

#include "DeviceControl/Communication/DeviceCommunicationInterface.h"
#include "DeviceControl/Model/ModuleInterfaces.h"

#include <atomic>

/// The top of the module tree, where reads and writes are sorted between the model and the device. While it is not
/// connected, they concern only the stored values.
class IRootModule : public ModuleInterfaceT<0, IDevice> {
public:
    Orn::RCPtr<IDevice> GetDevice() { return Get<IDevice>(); }
    Orn::ConstRCPtr<IDevice> GetDevice() const { return Get<IDevice>(); }

    /// Places the device, and through it the whole model, behind this root.
    void SetFirstParamID(LParameterizedModule* parent, uint32_t firstParamID, uint32_t tag) override {
        ModuleInterfaceT::SetFirstParamID(parent, firstParamID, tag);
        PlaceChildren();
    }

    using ModuleInterfaceT::FindModule;
    Orn::RCPtr<LParameterizedModule> FindModule(int32_t id) override { return FindOwner(id); }

    /// Through the device to the whole model.
    void PropagateDownFirst() override { PropagateToChildren(&LParameterizedModule::PropagateDownFirst); }
    void PropagateDownSecond() override { PropagateToChildren(&LParameterizedModule::PropagateDownSecond); }

    /// The module for a module-local id. By default there is none.
    virtual Orn::RCPtr<LParameterizedModule> GetReservedModule(int32_t /*id*/) { return nullptr; }
    Orn::ConstRCPtr<LParameterizedModule> GetReservedModule(int32_t id) const {
        return const_cast<IRootModule*>(this)->GetReservedModule(id);
    }

    /// Stores and reports the value first, and then answers what the device makes of it.
    virtual Orn::Result WriteParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);

    /// The stored value. While connected, kFailure and the empty value for an id that no module owns.
    virtual Orn::Result ReadParamValue(const Orn::ParamDescriptor& descriptor, Orn::Variant& value);

    virtual Orn::Result NotifyParamChanged(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value) = 0;
    virtual const Orn::RCPtr<LDeviceCommunication>& GetDeviceCommunication() const = 0;

protected:
    explicit IRootModule(bool notConnected) : mNotConnected(notConnected) {}

    void SetNotConnected(bool notConnected) { mNotConnected = notConnected; }

    /// The module that takes a write of this id, or null.
    Orn::RCPtr<LParameterizedModule> FindWriteTarget(int32_t id);

private:
    std::atomic<bool> mNotConnected;
};
