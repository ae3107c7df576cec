#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// "Framework.FileDropper": a token that follows the pointer from the press on, and is dropped on a control that
/// accepts it. It stays where it is let go, unless the target places it.
class LFileDropper : public LControl {
public:
    using LControl::LControl;

protected:
    Result Initialize() override;
    void OnConditionsChanged(const LConditionsParam& change) override;
};

} // namespace Orn
