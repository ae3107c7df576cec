#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"

#include <cstdint>

namespace Orn {

/// Rows of pixels in memory.
template <class Pixel> class IPixelBuffer : public virtual LRefCountedObject {
public:
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;

    /// The distance from one row to the next, in bytes.
    virtual int32_t GetStride() const = 0;

    /// The address of one pixel, to read and to write. The rest of its row follows it.
    virtual const Pixel* GetPixels(int32_t x, int32_t y) const = 0;
    virtual Pixel* GetPixelAddress(int32_t x, int32_t y) = 0;
};

} // namespace Orn
