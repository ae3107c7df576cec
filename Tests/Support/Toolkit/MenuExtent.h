#pragma once

#include "ornframework/ControlBase/Menu/MenuDescriptor.h"

namespace Orn::Testing {

/// How large and how deep a menu is.
struct MenuExtent {
    /// Of all levels.
    int entries = 0;
    /// Levels of sub-menus below the top level: 0 for a menu without one.
    int depth = 0;
};

MenuExtent MeasureMenu(const LMenuDescriptor& menu);

} // namespace Orn::Testing
