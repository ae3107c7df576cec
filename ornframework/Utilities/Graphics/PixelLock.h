#pragma once

#include "ornframework/Utilities/Geometry/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Gdiplus {
class Bitmap;
class BitmapData;
} // namespace Gdiplus

namespace Orn {

enum class PixelAccess { Read, Write, ReadWrite };

/// A rectangle of a GDI+ image as 0xAARRGGBB words, for as long as this object lives. The image must outlive it.
class PixelLock {
public:
    /// Fails, and then has no rows, for a null or already locked image and for a rectangle that reaches beyond it.
    PixelLock(Gdiplus::Bitmap* image, const RectI& rect, PixelAccess access);
    /// Whether a lock of that rectangle of an image of that size would succeed, as far as the sizes tell.
    static bool CanLock(const SizeI& imageSize, const RectI& rect);

    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;
    ~PixelLock();

    bool IsLocked() const { return mImage != nullptr; }
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    /// In bytes.
    int32_t GetStride() const;

    /// Unchecked.
    std::span<uint32_t> GetRow(int32_t y) const;

    void Fill(uint32_t argb) const;

private:
    Gdiplus::Bitmap* mImage = nullptr;
    std::unique_ptr<Gdiplus::BitmapData> mData;
};

} // namespace Orn
