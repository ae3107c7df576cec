#pragma once

#include "ornframework/ObjectBase/Flags.h"

#include <cstdint>

namespace Orn {

/// The modifier keys held during a key or pointer event. A side's bit counts only together with the plain one.
enum class Modifier : uint32_t {
    Ctrl = 0x1,
    LeftCtrl = 0x2,
    RightCtrl = 0x4,
    Shift = 0x8,
    LeftShift = 0x10,
    RightShift = 0x20,
    Alt = 0x40,
    LeftAlt = 0x80,
    RightAlt = 0x100,
    /// The Windows key.
    Cmd = 0x200,
    LeftCmd = 0x400,
    RightCmd = 0x800,
    /// Has no sides, and does not show in a key's text.
    Other = 0x1000,
};
ORN_DECLARE_FLAGS(Modifier)

using Modifiers = Flags<Modifier>;

} // namespace Orn
