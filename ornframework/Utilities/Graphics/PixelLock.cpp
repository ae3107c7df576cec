#include "ornframework/Utilities/Graphics/PixelLock.h"

#include "ornframework/Utilities/Graphics/GdiPlus.h"

#include <algorithm>

namespace Orn {
namespace {

UINT ToLockMode(PixelAccess access) {
    const UINT read = access != PixelAccess::Write ? Gdiplus::ImageLockModeRead : 0;
    const UINT write = access != PixelAccess::Read ? Gdiplus::ImageLockModeWrite : 0;
    return read | write;
}

} // namespace

// In doubles, since the far edges of a rectangle from a skin may overflow.
bool PixelLock::CanLock(const SizeI& imageSize, const RectI& rect) {
    return !rect.IsEmpty() && RectD(SizeD(imageSize)).Contains(RectD(rect));
}

PixelLock::PixelLock(Gdiplus::Bitmap* image, const RectI& rect, PixelAccess access)
    : mData(std::make_unique<Gdiplus::BitmapData>()) {
    if (!image || !CanLock(GetImageSize(*image), rect))
        return;
    const Gdiplus::Rect area = ToGdiPlus(rect);
    if (image->LockBits(&area, ToLockMode(access), PixelFormat32bppARGB, mData.get()) == Gdiplus::Ok)
        mImage = image;
    else
        *mData = {};
}

PixelLock::~PixelLock() {
    if (mImage)
        mImage->UnlockBits(mData.get());
}

int32_t PixelLock::GetWidth() const {
    return static_cast<int32_t>(mData->Width);
}

int32_t PixelLock::GetHeight() const {
    return static_cast<int32_t>(mData->Height);
}

int32_t PixelLock::GetStride() const {
    return mData->Stride;
}

std::span<uint32_t> PixelLock::GetRow(int32_t y) const {
    std::byte* const row = static_cast<std::byte*>(mData->Scan0) + ptrdiff_t{y} * mData->Stride;
    return {reinterpret_cast<uint32_t*>(row), mData->Width};
}

void PixelLock::Fill(uint32_t argb) const {
    for (int32_t y = 0; y < GetHeight(); ++y)
        std::ranges::fill(GetRow(y), argb);
}

} // namespace Orn
