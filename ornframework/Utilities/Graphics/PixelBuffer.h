#pragma once

#include "ornframework/Utilities/Graphics/PixelBufferInterface.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace Orn {

/// Pixels in memory of its own. An address that would lie outside that memory is null. No size may be negative.
template <class Pixel> class LPixelBuffer : public IPixelBuffer<Pixel> {
public:
    /// Copies `stride` times `height` bytes from `pixels`. Without any it is filled with zeros, and a stride of 0
    /// stands for the row's size rounded up to a multiple of 16.
    LPixelBuffer(int32_t width, int32_t height, int32_t stride = 0, const Pixel* pixels = nullptr)
        : mWidth(width), mHeight(height), mStride(stride == 0 && !pixels ? GetAlignedStride(width) : stride),
          mBytes(GetByteCount(height)) {
        if (pixels && !mBytes.empty())
            std::memcpy(mBytes.data(), pixels, mBytes.size());
    }

    int32_t GetWidth() const override { return mWidth; }
    int32_t GetHeight() const override { return mHeight; }
    int32_t GetStride() const override { return mStride; }

    const Pixel* GetPixels(int32_t x, int32_t y) const override {
        const int64_t offset = int64_t{mStride} * y + int64_t{kPixelSize} * x;
        const bool inside = offset >= 0 && offset < std::ssize(mBytes);
        return inside ? reinterpret_cast<const Pixel*>(mBytes.data() + offset) : nullptr;
    }

    Pixel* GetPixelAddress(int32_t x, int32_t y) override { return const_cast<Pixel*>(GetPixels(x, y)); }

    /// Keeps the rows that remain; new ones are zero. kFailure, with nothing changed, when there is no memory for it.
    Result SetHeight(int32_t height) {
        try {
            mBytes.resize(GetByteCount(height));
        } catch (const std::bad_alloc&) {
            return kFailure;
        }
        mHeight = height;
        return height != 0 && mBytes.empty() ? kFailure : kOk;
    }

private:
    static constexpr int32_t kPixelSize = sizeof(Pixel);
    static constexpr int32_t kRowAlignment = 16;

    static int32_t GetAlignedStride(int32_t width) {
        return (width * kPixelSize + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    }

    size_t GetByteCount(int32_t height) const { return static_cast<size_t>(mStride) * static_cast<size_t>(height); }

    int32_t mWidth;
    int32_t mHeight;
    int32_t mStride;
    std::vector<std::byte> mBytes;
};

} // namespace Orn
