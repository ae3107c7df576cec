#pragma once

#include "ornframework/ObjectBase/RCPtr.h"

namespace Orn {

class LControl;
class LMenuDescriptor;
struct LMenuItemState;

/// Lets the control that owns a menu bring its entries up to date before they show.
/// `LControl::GetMenuItemUpdater` makes one.
class LMenuItemUpdater : public virtual LRefCountedObject {
public:
    /// Holds an internal reference on the control until `Detach`.
    explicit LMenuItemUpdater(LControl& control);
    ~LMenuItemUpdater() override;

    /// Asks the control's `IsCommandEnabled` about the entry's notification. kNothingToDo, with the state unchanged,
    /// when there is no answer or no such entry.
    Result UpdateItem(const LMenuDescriptor& menu, uint32_t index, LMenuItemState& state) const;

    void Detach();

private:
    RCPtr<LControl> mControl;
};

} // namespace Orn
