#include "DeviceControl/Model/ModuleT.h"

#include "DeviceControl/Model/RootModule.h"
#include "ornframework/ObjectBase/Exception.h"

using namespace Orn;

namespace {

/// `line` is the number that the text gives, not a place in any file here.
[[noreturn]] void Raise(std::string_view className, const char* operation, int line, std::string_view message = {}) {
    const std::string name(className);
    Throw<std::logic_error>(
        {"L" + name + "::" + operation, R"(..\..\DeviceControl\GeneratedCode\Engine\Src\)" + name, line}, message);
}

void SendToDevice(LParameterizedModule& module, const ParamDescriptor& descriptor, const Variant& value) {
    const RCPtr<LRootModule> root(module.GetTop());
    if (root && root->GetDeviceCommunication())
        root->GetDeviceCommunication()->SetParamValue(descriptor, value);
}

Variant ValueOf(ParamDefault paramDefault) {
    switch (paramDefault) {
    case ParamDefault::EmptyList:
        return ParamValues();
    case ParamDefault::EmptyText:
        return Variant::FromString("");
    case ParamDefault::Zero:
        return Variant(uint32_t{0});
    case ParamDefault::MinusOne:
        return Variant(int32_t{-1});
    case ParamDefault::Empty:
        break;
    }
    return {};
}

} // namespace

void ModuleClass::CheckPlace(LParameterizedModule& module) const {
    const auto row = static_cast<int32_t>(module.GetFirstParamID() - module.GetTop()->GetFirstParamID());
    if (std::ranges::find(places, row) == places.end())
        Raise(name, "SetFirstParamID", lines.setFirstParamID, "Invalid FirstParamID");
}

Result ModuleClass::Write(LParameterizedModule& module, const ParamDescriptor& descriptor, const Variant& value,
                          bool fromDevice) const {
    if (ReservedParam::IsModuleLocal(descriptor.id)) {
        if (!fromDevice)
            SendToDevice(module, descriptor, value);
        return kNothingToDo;
    }
    if (descriptor.id < 0 || !module.Owns(descriptor.id))
        return LParameterizedModule::kUnplaceable;
    return module.LParameterizedModule::SetParamValueLocal(descriptor, value, fromDevice);
}

Variant ModuleClass::Read(LParameterizedModule& module, const ParamDescriptor& descriptor) const {
    if (!module.Owns(descriptor.id))
        Raise(name, "GetParamValueLocal", lines.getParamValueLocal);
    return module.LParameterizedModule::GetParamValueLocal(descriptor);
}

Variant ModuleClass::GetDefault(const LParameterizedModule& module, int32_t id) const {
    if (!module.Owns(id))
        Raise(name, "GetParamValueDefault", lines.getParamValueDefault);
    const uint32_t offset = module.OffsetOf(id);
    return ValueOf(offset < defaults.size() ? std::data(defaults)[offset] : ParamDefault::EmptyList);
}
