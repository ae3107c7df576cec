#pragma once

#include "ornframework/System/KeyCode.h"

namespace Orn {

/// A key going down with exactly these modifiers, as a case label for `KeyCode::GetCode`.
constexpr uint32_t PressCode(VirtualKey key, Modifiers modifiers = {}) {
    return KeyCode::Pressed(key, modifiers).GetCode();
}

} // namespace Orn
