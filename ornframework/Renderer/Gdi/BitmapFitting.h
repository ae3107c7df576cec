#pragma once

#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/ResizeType.h"

namespace Orn {

/// Fills the whole of a blank `target` with the bitmap. An unknown resize type leaves it blank.
void FitBitmap(const LBitmap& bitmap, ResizeType resizeType, Gdiplus::Bitmap& target);

} // namespace Orn
