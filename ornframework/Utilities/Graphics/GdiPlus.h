#pragma once

// The one way in to gdiplus.h, for source files only.

#include "ornframework/System/Win32.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Color.h"

#include <objidl.h>

#include <gdiplus.h>

#undef interface

namespace Orn {

inline Gdiplus::Color ToGdiPlus(const Color& color) {
    return {color.ToARGB()};
}

inline Gdiplus::Rect ToGdiPlus(const RectI& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline Gdiplus::RectF ToGdiPlus(const RectF& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline SizeI GetImageSize(Gdiplus::Image& image) {
    return {static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight())};
}

} // namespace Orn
