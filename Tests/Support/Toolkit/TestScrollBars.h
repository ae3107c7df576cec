#pragma once

#include "Tests/Support/Toolkit/TestSkin.h"
#include "ornframework/ControlBase/Skin/LayoutDescriptor.h"

namespace Orn::Testing {

/// The thickness of every scroll bar in the test skins, which is also the length of an arrow and the least length of
/// the thumb.
inline constexpr int kBarThickness = 10;

/// The channel is red, and green where it is pressed; arrows and thumb have the looks "States".
SkinControl MakeScrollBar(const std::string& name, Axis axis, const std::string& attributes);

/// The children "corner", "vBar" and "hBar" of a scroll view, and then `content`.
std::vector<SkinControl> WithScrollBars(const std::vector<SkinControl>& content = {});

} // namespace Orn::Testing
