#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// "Framework.Label": a text that takes no focus. Its look 1, if it has one, shows while it is disabled.
class LLabel : public LControl {
public:
    using LControl::LControl;

    String GetToolTipText() const override { return GetOverflowingTextOrToolTip(); }

protected:
    Result OnCreated() override;
    void OnConditionsChanged(const LConditionsParam& change) override;

private:
    void UpdateLook();
};

} // namespace Orn
