#pragma once

#include "ornframework/Utilities/Geometry/Point.h"

#include <cstdint>
#include <vector>

namespace Orn {

/// Rows of pixels on their way into a texture, either borrowed or its own. Formats, types and targets are GL's
/// constants. `Rescale` and `Upload` need a current GL context.
class GLPixelData {
public:
    struct Layout {
        SizeI size;
        int32_t rowBytes = 0;
        int32_t bytesPerPixel = 0;
        uint32_t format = 0;
        uint32_t type = 0;
    };

    GLPixelData() = default;
    GLPixelData(GLPixelData&& other) noexcept;
    GLPixelData& operator=(GLPixelData&& other) noexcept;

    const Layout& GetLayout() const { return mLayout; }

    /// Unchecked.
    const uint8_t* GetRow(int32_t y) const { return mPixels + intptr_t{mLayout.rowBytes} * y; }

    /// Borrows the pixels.
    void SetExternal(const void* pixels, const Layout& layout);

    /// Becomes an 8-bit mask in which the dark pixels of `source`, which are 32-bit ones, are opaque.
    /// A pixel whose value is 0, or that lies beyond the source, is transparent.
    void MakeAlphaMask(const SizeI& size, const GLPixelData& source);

    /// Becomes its own mask, unless it is one already.
    void ConvertToAlpha();

    void Rescale(const SizeI& size);

    /// Into the top left corner of the bound texture.
    void Upload(uint32_t target, int32_t internalFormat, bool mipmaps) const;

private:
    /// Zero-filled; the layout's row length is replaced.
    void Allocate(const Layout& layout);
    void SetUnpackState() const;

    Layout mLayout;
    const uint8_t* mPixels = nullptr;
    std::vector<uint8_t> mOwnPixels;
};

} // namespace Orn
