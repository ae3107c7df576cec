#pragma once

namespace Orn {

/// The order of the looks of a control that shows what the user is doing to it. The same seven follow once more for
/// a control that is checked or selected.
enum class StateLook { Normal, Hover, Pressed, Focused, FocusedHover, FocusedPressed, Disabled };

inline constexpr int kStateLookCount = 7;

constexpr int GetLookIndex(StateLook state, bool checked) {
    return static_cast<int>(state) + (checked ? kStateLookCount : 0);
}

} // namespace Orn
