#pragma once

#include <cstdint>

/// Colours of the skin by which another process can tell what Linkdeck's window shows.
namespace Orn::Testing::PanelColor {

inline constexpr uint32_t kStatusBar = 0xFFECEEF2;
/// Of the combo box's frame while it has the focus.
inline constexpr uint32_t kAccent = 0xFF2265D1;
inline constexpr uint32_t kConnected = 0xFF1E8E4A;
inline constexpr uint32_t kNotAvailable = 0xFFC77700;
inline constexpr uint32_t kError = 0xFFCF2E2E;

} // namespace Orn::Testing::PanelColor
