#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Color.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <cstdint>
#include <memory>

namespace Gdiplus {
class Bitmap;
}

namespace Orn {

class LBitmapData;
class LColorizer;

/// A picture: a rectangle of a GDI+ image, which the bitmap owns or shares with its parent. A picture that could
/// not be loaded is an empty bitmap, without image or size. UI thread only; needs a `GdiPlusSession`.
class LBitmap : public virtual LRefCountedObject {
public:
    LBitmap();

    /// `name` is a file's path, or "::" and the name of a built-in picture: "::Splash.png" is the resource
    /// SPLASH_PNG of type "GDIPLUS". The file is not kept open.
    explicit LBitmap(const String& name, const String& cacheKey = {});

    ~LBitmap() override;

    /// The one bitmap of that name, in whatever letter case. Never null. It stays in the cache for as long as
    /// anyone holds it or a sub-bitmap of it.
    static RCPtr<LBitmap> LoadCached(const String& name);

    /// The name under which the cache holds a picture: one for every spelling of a file's path.
    static String GetCacheKey(const String& name);

    /// Forgets every name. Bitmaps that are still held stay as they are.
    static void ClearCache();

    /// Raises a "Runtime Error" for an empty size.
    static RCPtr<LBitmap> CreateFilledBitmap(const SizeI& size, const Color& color);

    /// Gradient fills are not available: raises a "Domain Error".
    static RCPtr<LBitmap> CreateGradientFilledBitmap(const SizeI& size, const Color& from, const Color& to,
                                                     bool radial);

    /// Filled with the colorizer's colour, its alpha times the modifier. Raises a "Runtime Error" for an empty size
    /// and a "Domain Error" for a gradient between different colours.
    static RCPtr<LBitmap> CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                                const SizeI& size);

    /// Mixes the colorizer's colour into every pixel, by its alpha times the modifier; the pixels keep their own
    /// alpha. Raises a "Runtime Error" for a null argument and a "Domain Error" for a gradient between different
    /// colours. A bitmap without an image stays as it is.
    static void ApplyColorizer(const RCPtr<LBitmap>& bitmap, const ConstRCPtr<LColorizer>& colorizer,
                               float alphaModifier);

    /// A colorized copy of the bitmap or of the mask, or with neither a fill of the given size.
    /// Masking is not available: both together raise a "Domain Error".
    static RCPtr<LBitmap> ApplyColorizer(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                         const SizeI& size, const ConstRCPtr<LBitmap>& bitmap,
                                         const ConstRCPtr<LBitmap>& mask);

    /// The identity of the image, which sub-bitmaps share with their parent; 0 without one.
    static intptr_t GetHandle(const ConstRCPtr<LBitmap>& bitmap);

    /// A view of a rectangle of this bitmap; of all of it unless width and height are both above 0.
    RCPtr<LBitmap> CreateSubBitmap(int32_t x, int32_t y, int32_t width, int32_t height) const;

    /// A bitmap with its own copy of these pixels; an empty one when there are none to copy.
    RCPtr<LBitmap> Clone() const;

    /// What the pixels of a copy of that rectangle of an image of that size take, at 32 bits a pixel: 0 when the copy
    /// would have none.
    static uint64_t GetCopyBytes(const SizeI& imageSize, const RectI& rect);
    /// The same for a `Clone`.
    uint64_t GetCopyBytes() const;

    /// Locks the whole image, also for a sub-bitmap, until the answer is released.
    RCPtr<LBitmapData> GetBitmapData() const;

    /// Transparent black outside the image.
    Color GetPixel(int32_t x, int32_t y) const;

    /// Null for an empty bitmap and its sub-bitmaps.
    Gdiplus::Bitmap* GetImage() const { return GetOwner().mImage.get(); }

    /// The part of the image that this bitmap shows.
    const RectI& GetRect() const { return mRect; }
    SizeI GetSize() const { return mRect.Size(); }
    int32_t GetWidth() const { return mRect.width; }
    int32_t GetHeight() const { return mRect.height; }

    /// The bitmap that owns the image; null when this one does.
    const ConstRCPtr<LBitmap>& GetParent() const { return mParent; }
    const String& GetName() const { return mName; }

    Result ReleaseInternalReferences() override;

private:
    const LBitmap& GetOwner() const { return mParent ? *mParent : *this; }
    void SetImage(std::unique_ptr<Gdiplus::Bitmap> image);

    RectI mRect;
    ConstRCPtr<LBitmap> mParent;
    String mName;
    String mCacheKey;
    std::unique_ptr<Gdiplus::Bitmap> mImage;
};

} // namespace Orn
