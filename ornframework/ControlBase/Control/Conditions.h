#pragma once

#include "ornframework/ObjectBase/Flags.h"

#include <cstdint>

namespace Orn {

/// The states of a control that its looks and its subscribers react to.
enum class Condition : uint32_t {
    HasFocus = 0x1,
    ContainsFocus = 0x2,
    /// The pointer is over the control itself.
    PointerOver = 0x4,
    Captured = 0x8,
    /// A press of the button began on the control and has not become a drag.
    LeftPressed = 0x10,
    MiddlePressed = 0x20,
    RightPressed = 0x40,
    LeftDrag = 0x80,
    MiddleDrag = 0x100,
    RightDrag = 0x200,
    /// The control and all its ancestors are enabled.
    Enabled = 0x400,
    Showing = 0x800,
    /// PointerOver, or the hover highlight is set.
    Hover = 0x1000,
};
ORN_DECLARE_FLAGS(Condition)
using Conditions = Flags<Condition>;

} // namespace Orn
