#pragma once

#include "ornframework/Utilities/Values/Variant.h"

/// The order of the keys in a keyed list. The empty variant comes first, numbers of any kinds compare by value,
/// arrays item by item, and all other blocks by size and then by content.
bool IsVariantLess(const Orn::Variant& a, const Orn::Variant& b);
