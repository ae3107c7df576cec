#pragma once

#include "ornframework/ControlBase/Control/Control.h"

namespace Orn {

/// "ZarnRemoteMidi.MainControl": the content of the main window. Children: "viewDevice" and "statusBar".
class LMainControl final : public LControl {
public:
    using LControl::LControl;

    /// What the status bar says from now on, whenever it has no passing text to show.
    void SetIdleMessage(const String& text);
};

} // namespace Orn
