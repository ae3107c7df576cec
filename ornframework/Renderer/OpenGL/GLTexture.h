#pragma once

#include "ornframework/ObjectBase/Flags.h"
#include "ornframework/Renderer/OpenGL/GLPixelData.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <optional>

namespace Orn {

/// The smallest power of two that is not below `value`, but at most 16384; 0 for a value that is not positive.
int32_t NextPowerOfTwo(int32_t value);

enum class TextureFlag : uint32_t { Nearest = 1, Repeat = 2, Mipmaps = 4 };
ORN_DECLARE_FLAGS(TextureFlag)
using TextureFlags = Flags<TextureFlag>;

/// A picture in the top left corner of a two-dimensional texture whose sides are powers of two.
///
/// It belongs to the GL context that is current when it is first loaded. Use it while that one is current, and
/// destroy it while no other one is.
class LGLTexture : public virtual LRefCountedObject {
public:
    LGLTexture() = default;
    LGLTexture(const LGLTexture&) = delete;
    LGLTexture& operator=(const LGLTexture&) = delete;
    ~LGLTexture() override;

    /// Whether it was loaded and GL still knows it.
    bool IsValid() const;

    /// Loads the bitmap's whole image, also for a sub-bitmap, and holds the bitmap.
    void SetBitmap(const ConstRCPtr<LBitmap>& bitmap);

    /// A picture that is too large for GL is scaled down. With the internal format GL_ALPHA8 or GL_ALPHA4 it is
    /// turned into a mask. `scale` says how many of its pixels make one unit of the scaled size.
    void LoadPixels(GLPixelData data, int32_t internalFormat, TextureFlags flags, float scale);

    const SizeI& GetTextureSize() const { return mTextureSize; }
    const SizeF& GetScaledSize() const { return mScaledSize; }

    /// Draws in the current colour. `source` is in the pixels of the picture as it was given.
    void DrawQuad(const RectF& source, const RectF& destination) const;

private:
    void Bind();

    std::optional<uint32_t> mName;
    SizeI mTextureSize;
    SizeF mScaledSize;
    SizeF mTextureExtent; ///< How many of the given picture's pixels the whole texture spans.
    ConstRCPtr<LBitmap> mBitmap;
};

} // namespace Orn
