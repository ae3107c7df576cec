#pragma once

#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/ResizeType.h"

namespace Orn {

/// Fills the whole of a blank `target` with the bitmap. False for an unknown resize type.
[[nodiscard]] bool FitBitmap(const LBitmap& bitmap, ResizeType resizeType, Gdiplus::Bitmap& target);

} // namespace Orn
