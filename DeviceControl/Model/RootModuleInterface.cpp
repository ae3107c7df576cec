#include "DeviceControl/Model/RootModuleInterface.h"

using namespace Orn;

Result IRootModule::WriteParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    if (mNotConnected)
        return StoreParamValue(descriptor, value);
    if (const RCPtr<LParameterizedModule> module = FindWriteTarget(descriptor.id))
        module->SetParamValueLocal(descriptor, value, /*fromDevice=*/false);
    return GetDeviceCommunication()->SetParamValue(descriptor, value);
}

Result IRootModule::ReadParamValue(const ParamDescriptor& descriptor, Variant& value) {
    if (mNotConnected) {
        value = LoadParamValue(descriptor);
        return kOk;
    }
    const RCPtr<LParameterizedModule> module = FindModule(descriptor.id);
    value = module ? module->GetParamValueLocal(descriptor) : Variant();
    return module ? kOk : kFailure;
}

RCPtr<LParameterizedModule> IRootModule::FindWriteTarget(int32_t id) {
    if (id >= 0)
        return FindModule(id);
    return ReservedParam::IsModuleLocal(id) ? GetReservedModule(id) : nullptr;
}
