#include "ornframework/Renderer/OpenGL/GLPixelData.h"

#include "ornframework/Renderer/OpenGL/OpenGL.h"

#include <bit>
#include <cstring>
#include <utility>

namespace Orn {
namespace {

constexpr int32_t kRowAlignment = 4;

uint8_t ToMaskValue(uint32_t argb) {
    if (argb == 0)
        return 0;
    const uint32_t red = argb >> 16 & 0xFF;
    const uint32_t green = argb >> 8 & 0xFF;
    const uint32_t blue = argb & 0xFF;
    // In whole percents, so that white comes out as exactly 255.
    const uint32_t brightness = (30 * red + 59 * green + 11 * blue) / 100;
    return static_cast<uint8_t>(0xFF - brightness);
}

} // namespace

GLPixelData::GLPixelData(GLPixelData&& other) noexcept {
    *this = std::move(other);
}

GLPixelData& GLPixelData::operator=(GLPixelData&& other) noexcept {
    mLayout = std::exchange(other.mLayout, {});
    mPixels = std::exchange(other.mPixels, nullptr);
    mOwnPixels = std::exchange(other.mOwnPixels, {});
    return *this;
}

void GLPixelData::SetExternal(const void* pixels, const Layout& layout) {
    mLayout = layout;
    mPixels = static_cast<const uint8_t*>(pixels);
    mOwnPixels.clear();
}

void GLPixelData::Allocate(const Layout& layout) {
    mLayout = layout;
    mLayout.rowBytes = (layout.size.width * layout.bytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    mOwnPixels.assign(static_cast<size_t>(mLayout.rowBytes) * static_cast<size_t>(layout.size.height), 0);
    mPixels = mOwnPixels.data();
}

void GLPixelData::MakeAlphaMask(const SizeI& size, const GLPixelData& source) {
    Allocate({.size = size, .bytesPerPixel = 1, .format = GL_ALPHA, .type = GL_UNSIGNED_BYTE});
    const RectI common = RectI(size).Intersection(RectI(source.mLayout.size));
    for (int32_t y = 0; y < common.height; ++y) {
        for (int32_t x = 0; x < common.width; ++x) {
            uint32_t argb = 0;
            std::memcpy(&argb, source.GetRow(y) + x * sizeof argb, sizeof argb);
            mOwnPixels[y * mLayout.rowBytes + x] = ToMaskValue(argb);
        }
    }
}

void GLPixelData::ConvertToAlpha() {
    if (mLayout.format == GL_ALPHA)
        return;
    const GLPixelData source = std::move(*this);
    MakeAlphaMask(source.mLayout.size, source);
}

void GLPixelData::Rescale(const SizeI& size) {
    const GLPixelData source = std::move(*this);
    Layout layout = source.mLayout;
    layout.size = size;
    Allocate(layout);

    source.SetUnpackState();
    glPixelStorei(GL_PACK_ALIGNMENT, kRowAlignment);
    gluScaleImage(layout.format, source.mLayout.size.width, source.mLayout.size.height, layout.type, source.mPixels,
                  size.width, size.height, layout.type, mOwnPixels.data());
    DrainGLErrors();
}

void GLPixelData::Upload(uint32_t target, int32_t internalFormat, bool mipmaps) const {
    SetUnpackState();
    const auto [width, height] = mLayout.size;
    if (mipmaps)
        gluBuild2DMipmaps(target, internalFormat, width, height, mLayout.format, mLayout.type, mPixels);
    else
        glTexSubImage2D(target, 0, 0, 0, width, height, mLayout.format, mLayout.type, mPixels);
    DrainGLErrors();
}

void GLPixelData::SetUnpackState() const {
    // GL counts a row in whole pixels; the alignment has to account for the bytes that are left over.
    const auto leftOver = static_cast<uint32_t>(mLayout.rowBytes % mLayout.bytesPerPixel);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, mLayout.rowBytes / mLayout.bytesPerPixel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, static_cast<GLint>(std::bit_ceil(leftOver + 1)));
}

} // namespace Orn
