#pragma once

#include "ornframework/Controls/ComboBox.h"

namespace Orn {

/// "ZarnRemoteMidi.DeviceComboBox": a combo box that lets the hot keys through, so that Alt+F4 works while it is open.
class LDeviceComboBox final : public LComboBox {
public:
    using LComboBox::LComboBox;

    void HandleKeyEvent(const RCPtr<LKeyParam>& key) override {
        const RCPtr<LControl> keepAlive(this);
        LComboBox::HandleKeyEvent(key);
        LControl::HandleKeyEvent(key);
    }
};

} // namespace Orn
