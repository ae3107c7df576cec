#include "ornframework/ControlBase/Skin/ControlDescriptor.h"

namespace Orn {

LControlDescriptor::LControlDescriptor(String controlClass, String controlName, LControlDescriptor* parentDescriptor)
    : className(std::move(controlClass)), name(std::move(controlName)), parent(parentDescriptor) {}

Result LControlDescriptor::AddSubControl(RCPtr<LControlDescriptor> child) {
    return children.Add(std::move(child));
}

const RCPtr<LControlDescriptor>& LControlDescriptor::FindSubControl(const String& childName) const {
    for (uint32_t index = children.GetCount(); index-- > 0;)
        if (children[index]->name == childName)
            return children[index];
    return RCPtr<LControlDescriptor>::Null;
}

RCPtr<LControlDescriptor> LControlDescriptor::Copy(const String& newName) const {
    RCPtr<LControlDescriptor> copy = MakeRC<LControlDescriptor>(*this);
    if (!newName.IsEmpty())
        copy->name = newName;
    return copy;
}

} // namespace Orn
