// The factory's side that makes controls; ControlFactory.cpp has the side that loads documents.

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Control/ControlFactory.h"
#include "ornframework/ObjectBase/Exception.h"

namespace Orn {

Result LControlFactory::RegisterControlClass(const String& className, ControlCreateFunction create) {
    mClasses.emplace(className, create);
    return kOk;
}

ControlCreateFunction LControlFactory::GetControlCreateFunction(const String& className) const {
    const auto found = mClasses.find(className);
    // The line number is the text's own, not a place in this file.
    if (found == mClasses.end())
        Throw<std::runtime_error>(
            {"Orn::LControlFactory::GetControlCreateFunction", R"(ControlBase\ControlFactory)", 51});
    return found->second;
}

RCPtr<LControl> LControlFactory::CreateControl(const RCPtr<LControlDescriptor>& descriptor,
                                               const RCPtr<LControl>& parent) const {
    if (!descriptor->createFunction)
        descriptor->createFunction = GetControlCreateFunction(descriptor->className);
    // Children are made inside, so a tree's parts decode each of their pictures once.
    const LSkinPictures::BuildingScope building(mModel.pictures);
    return descriptor->createFunction(parent, descriptor);
}

RCPtr<LControl> LControlFactory::CreateControlByName(const String& name, const RCPtr<LRootWindow>& window) const {
    const RCPtr<LControlDescriptor> descriptor = FindControlDescriptor(name);
    if (!descriptor)
        return nullptr;
    descriptor->layout->isVisible = true;
    RCPtr<LControl> control = CreateControl(descriptor, nullptr);
    if (control)
        control->SetRootWindow(window);
    return control;
}

Result LControlFactory::ReapplySkin(const RCPtr<LControl>& control) const {
    const RCPtr<LControlDescriptor> descriptor = control ? FindControlDescriptor(control->GetName()) : nullptr;
    const LSkinPictures::BuildingScope building(mModel.pictures);
    return descriptor ? control->CreateFromDescriptor(descriptor) : kFailure;
}

} // namespace Orn
