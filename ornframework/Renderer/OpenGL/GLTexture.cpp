#include "ornframework/Renderer/OpenGL/GLTexture.h"

#include "ornframework/Renderer/OpenGL/OpenGL.h"
#include "ornframework/Utilities/Graphics/BitmapData.h"

#include <algorithm>
#include <bit>

namespace Orn {
namespace {

struct TextureFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

void Reserve(GLenum target, const SizeI& size, const TextureFormat& format) {
    glTexImage2D(target, 0, format.internalFormat, size.width, size.height, 0, format.format, format.type, nullptr);
    DrainGLErrors();
}

GLint GetProxyParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, name, &value);
    return value;
}

/// Halves the size until GL accepts it, and takes over the internal format that GL chose for it.
SizeI NegotiateSize(SizeI size, TextureFormat& format) {
    while (size.width > 1 || size.height > 1) {
        // A proxy refuses by reporting a width of 0, not with an error.
        Reserve(GL_PROXY_TEXTURE_2D, size, format);
        if (SizeI(GetProxyParameter(GL_TEXTURE_WIDTH), GetProxyParameter(GL_TEXTURE_HEIGHT)) == size) {
            format.internalFormat = GetProxyParameter(GL_TEXTURE_INTERNAL_FORMAT);
            break;
        }
        size = {std::max(1, size.width / 2), std::max(1, size.height / 2)};
    }
    return size;
}

void SetParameters(TextureFlags flags) {
    const bool nearest = flags.Has(TextureFlag::Nearest);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    const GLint mipmapFilter = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    const GLint wrap = flags.Has(TextureFlag::Repeat) ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, flags.Has(TextureFlag::Mipmaps) ? mipmapFilter : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace

int32_t NextPowerOfTwo(int32_t value) {
    constexpr int32_t kLargest = 16384;
    return value > 0 ? static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(std::min(value, kLargest)))) : 0;
}

LGLTexture::~LGLTexture() {
    if (IsValid())
        glDeleteTextures(1, &*mName);
}

bool LGLTexture::IsValid() const {
    return mName && glIsTexture(*mName);
}

void LGLTexture::Bind() {
    if (!IsValid())
        glGenTextures(1, &mName.emplace());
    glBindTexture(GL_TEXTURE_2D, *mName);
}

void LGLTexture::SetBitmap(const ConstRCPtr<LBitmap>& bitmap) {
    mBitmap = bitmap;
    const RCPtr<LBitmapData> pixels = bitmap->GetBitmapData();
    const SizeI size(pixels->GetWidth(), pixels->GetHeight());
    if (size.IsEmpty())
        return;

    GLPixelData data;
    data.SetExternal(pixels->GetPixels(0, 0),
                     {size, pixels->GetStride(), sizeof(uint32_t), GL_BGRA_EXT, GL_UNSIGNED_BYTE});
    LoadPixels(std::move(data), GL_RGBA8, {}, 1);
}

void LGLTexture::LoadPixels(GLPixelData data, int32_t internalFormat, TextureFlags flags, float scale) {
    Bind();
    SetParameters(flags);

    const bool isMask = internalFormat == GL_ALPHA8 || internalFormat == GL_ALPHA4;
    TextureFormat format = isMask ? TextureFormat{internalFormat, GL_ALPHA, GL_UNSIGNED_BYTE}
                                  : TextureFormat{internalFormat, data.GetLayout().format, data.GetLayout().type};
    const SizeI size = data.GetLayout().size;
    mTextureSize = NegotiateSize({NextPowerOfTwo(size.width), NextPowerOfTwo(size.height)}, format);
    mScaledSize = {static_cast<float>(size.width) / scale, static_cast<float>(size.height) / scale};
    Reserve(GL_TEXTURE_2D, mTextureSize, format);

    const bool fillsTexture =
        flags.HasAny(TextureFlag::Repeat | TextureFlag::Mipmaps) || !RectI(mTextureSize).Contains(RectI(size));
    mTextureExtent = SizeF(fillsTexture ? size : mTextureSize);
    if (size.IsEmpty())
        return;
    if (fillsTexture && size != mTextureSize)
        data.Rescale(mTextureSize);
    if (isMask)
        data.ConvertToAlpha();
    data.Upload(GL_TEXTURE_2D, format.internalFormat, flags.Has(TextureFlag::Mipmaps));
}

void LGLTexture::DrawQuad(const RectF& source, const RectF& destination) const {
    if (mTextureExtent.IsEmpty())
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, *mName);
    DrawTexturedQuad(source.Scaled({1 / mTextureExtent.width, 1 / mTextureExtent.height}), destination);
    glDisable(GL_TEXTURE_2D);
}

} // namespace Orn
