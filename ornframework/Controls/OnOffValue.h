#pragma once

namespace Orn {

/// Reads a control's value as the state of a selection or a check box.
constexpr bool IsOn(double value) {
    return value >= 0.5;
}

} // namespace Orn
