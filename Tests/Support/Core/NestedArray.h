#pragma once

#include "ornframework/Utilities/Values/Variant.h"

#include <cstdint>

namespace Orn::Testing {

/// [[...[innermost]...]], `depth` arrays in all (at least one), written as records at once: nesting one variant in the
/// next would copy the whole of it at each level, and a deep key would take the square of its depth to make.
Variant MakeNestedArray(uint32_t depth, const Variant& innermost);

} // namespace Orn::Testing
