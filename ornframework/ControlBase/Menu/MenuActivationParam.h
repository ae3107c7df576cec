#pragma once

#include "ornframework/ControlBase/Menu/MenuDescriptor.h"
#include "ornframework/Utilities/Storage/ReuseAllocator.h"

namespace Orn {

/// Names the entry of a menu that was chosen. User-interface thread only.
class LMenuActivationParam : public virtual LRefCountedObject, public Recycled<LMenuActivationParam, 4> {
public:
    static RCPtr<LMenuActivationParam> Create(const RCPtr<LMenuDescriptor>& menu, int32_t index) {
        return MakeRC<LMenuActivationParam>(menu, index);
    }

    LMenuActivationParam(const RCPtr<LMenuDescriptor>& menu, int32_t index) : mMenu(menu), mIndex(index) {}

    const RCPtr<LMenuDescriptor>& GetMenu() const { return mMenu; }
    int32_t GetIndex() const { return mIndex; }

private:
    RCPtr<LMenuDescriptor> mMenu;
    int32_t mIndex;
};

} // namespace Orn
