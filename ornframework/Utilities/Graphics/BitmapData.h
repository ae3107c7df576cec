#pragma once

#include "ornframework/Utilities/Graphics/Bitmap.h"
#include "ornframework/Utilities/Graphics/PixelBufferInterface.h"
#include "ornframework/Utilities/Graphics/PixelLock.h"

namespace Orn {

/// A bitmap's pixels as 0xAARRGGBB words, locked for reading for as long as this object lives.
/// Its size is 0 when they could not be locked. Coordinates are not checked.
class LBitmapData : public IPixelBuffer<uint32_t> {
public:
    /// Pixels from elsewhere are not available: a delegate raises a "Domain Error".
    explicit LBitmapData(ConstRCPtr<LBitmap> bitmap, const RCPtr<IPixelBuffer<uint32_t>>& delegate = {});

    int32_t GetWidth() const override { return mLock.GetWidth(); }
    int32_t GetHeight() const override { return mLock.GetHeight(); }
    int32_t GetStride() const override { return mLock.GetStride(); }
    const uint32_t* GetPixels(int32_t x, int32_t y) const override { return mLock.GetRow(y).data() + x; }
    uint32_t* GetPixelAddress(int32_t x, int32_t y) override { return mLock.GetRow(y).data() + x; }

private:
    ConstRCPtr<LBitmap> mBitmap;
    PixelLock mLock;
};

} // namespace Orn
