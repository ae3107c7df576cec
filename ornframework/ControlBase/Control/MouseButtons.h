#pragma once

#include "ornframework/ObjectBase/Flags.h"

#include <cstdint>

namespace Orn {

enum class MouseButton : uint32_t { None = 0, Left = 1, Middle = 2, Right = 4 };
ORN_DECLARE_FLAGS(MouseButton)
using MouseButtons = Flags<MouseButton>;

/// Up is away from the user; Left and Right are the horizontal wheel's.
enum class WheelDirection : uint32_t { Down, Up, Left, Right };

} // namespace Orn
