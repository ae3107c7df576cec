#include "ornframework/ControlBase/Control/MenuItemUpdater.h"

#include "ornframework/ControlBase/Control/Control.h"
#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

namespace Orn {

LMenuItemUpdater::LMenuItemUpdater(LControl& control) : mControl(&control) {
    control.AdjustInternalReferences(1);
}

LMenuItemUpdater::~LMenuItemUpdater() {
    Detach();
}

Result LMenuItemUpdater::UpdateItem(const LMenuDescriptor& menu, uint32_t index, LMenuItemState& state) const {
    const RCPtr<LMenuItemDescriptor>& item = menu.GetItem(index);
    if (!item || !mControl)
        return kNothingToDo;
    return mControl->IsCommandEnabled(GetNotificationID(item->notificationName), state.enabled);
}

void LMenuItemUpdater::Detach() {
    if (const RCPtr<LControl> control = std::move(mControl))
        control->AdjustInternalReferences(-1);
}

} // namespace Orn
