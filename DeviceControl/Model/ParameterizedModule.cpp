#include "DeviceControl/Model/ParameterizedModule.h"

#include "DeviceControl/Model/ParamIds.h"
#include "ornframework/ObjectBase/Exception.h"

using namespace Orn;

template <class Visit> void LParameterizedModule::ForEachChild(Visit visit) {
    uint32_t offset = mParamCount;
    for (size_t index = 0; index < mChildRanges.size(); offset += mChildRanges[index++]) {
        if (const RCPtr<LParameterizedModule> child = GetChild(index))
            visit(*child, offset);
    }
}

void LParameterizedModule::SetFirstParamID(LParameterizedModule* parent, uint32_t firstParamID, uint32_t tag) {
    mParent = parent;
    mFirstParamID = firstParamID;
    mTag = tag;
}

void LParameterizedModule::PlaceChildren() {
    ForEachChild([this](LParameterizedModule& child, uint32_t offset) {
        child.SetFirstParamID(this, mFirstParamID + offset, 0);
    });
}

RCPtr<LParameterizedModule> LParameterizedModule::GetTop() {
    return mParent ? mParent->GetTop() : RCPtr(this);
}

RCPtr<LParameterizedModule> LParameterizedModule::FindModule(int32_t) {
    return RCPtr(this);
}

RCPtr<LParameterizedModule> LParameterizedModule::FindOwner(int32_t id) {
    const uint32_t offset = OffsetOf(id);
    if (offset < mParamCount || mChildRanges.empty())
        return RCPtr(this);

    uint32_t end = mParamCount;
    for (size_t index = 0; index < mChildRanges.size(); ++index) {
        end += mChildRanges[index];
        if (offset < end) {
            const RCPtr<LParameterizedModule> child = GetChild(index);
            return child ? child->FindModule(id) : nullptr;
        }
    }
    return nullptr;
}

ConstRCPtr<LParameterizedModule> LParameterizedModule::FindModule(int32_t id) const {
    return const_cast<LParameterizedModule*>(this)->FindModule(id);
}

Result LParameterizedModule::SetParamValueLocal(const ParamDescriptor& descriptor, const Variant& value, bool) {
    CheckLocalID(descriptor.id, "LParameterizedModule::SetParamValueLocal", 102);
    return LParameterizedModule::SetParamValue(descriptor, value);
}

Variant LParameterizedModule::GetParamValueLocal(const ParamDescriptor& descriptor) {
    CheckLocalID(descriptor.id, "LParameterizedModule::GetParamValueLocal", 116);
    return LParameterizedModule::GetParamValue(descriptor);
}

void LParameterizedModule::CheckLocalID(int32_t id, const char* function, int line) const {
    if (mParamCount == 0 && !ReservedParam::IsModuleLocal(id))
        Throw<std::logic_error>(
            {function, R"(Device\DeviceControl\GeneratedCode\Engine\Inc\RootModuleInterface)", line});
}

Result LParameterizedModule::SetParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    return mParent ? mParent->SetParamValue(descriptor, value) : kUnplaceable;
}

Variant LParameterizedModule::GetParamValue(const ParamDescriptor& descriptor) {
    return mParent ? mParent->GetParamValue(descriptor) : Variant();
}

Result LParameterizedModule::StoreParamValue(const ParamDescriptor& descriptor, const Variant& value) {
    return mParent ? mParent->StoreParamValue(descriptor, value) : kFailure;
}

Variant LParameterizedModule::LoadParamValue(const ParamDescriptor& descriptor) {
    return mParent ? mParent->LoadParamValue(descriptor) : Variant();
}

void LParameterizedModule::PropagateToChildren(void (LParameterizedModule::*hook)()) {
    ForEachChild([hook](LParameterizedModule& child, uint32_t) { (child.*hook)(); });
}

void LParameterizedModule::RaiseUp(int32_t first, int32_t second, int32_t third, int32_t fourth) {
    LParameterizedModule::RelayUp(first, second, third, fourth);
}

void LParameterizedModule::RelayUp(int32_t first, int32_t second, int32_t third, int32_t fourth) {
    if (mParent)
        mParent->RelayUp(first, second, third, fourth);
}
