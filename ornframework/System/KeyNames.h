#pragma once

#include "ornframework/System/KeyCode.h"

#include <string_view>

/// The texts of the virtual keys. Any thread; the views stay valid until the process ends.
namespace Orn::KeyNames {

/// What every name begins with.
inline constexpr std::wstring_view kPrefix = L"VKEY_";

/// None for an unknown name. Case counts.
VirtualKey FindKey(std::wstring_view name);

/// Of several names the first in ascending order; empty when the key has none.
std::wstring_view GetName(VirtualKey key);

/// In English; empty when the key has none.
std::wstring_view GetDisplayText(VirtualKey key);

} // namespace Orn::KeyNames
