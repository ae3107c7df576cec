#pragma once

// What the writers of each kind of picture share: numbers in either byte order, and the levels and palettes that make
// a picture's pixels tell rows, columns and channels apart.

#include "Tests/Support/Graphics/PictureFiles.h"

#include <algorithm>
#include <iterator>

namespace Orn::Testing::PictureWriting {

inline constexpr uint8_t kFull = 0xFF;
/// Alpha takes these in turn, so that a picture has opaque, half and clear pixels.
inline constexpr uint8_t kAlphas[] = {kFull, 0x80, 0};
/// A small palette keeps an 8-bit picture small, which leaves damage more of its header and less of its pixels.
inline constexpr uint32_t kMostPaletteEntries = 40;
inline constexpr int kShortBytes = 2;
inline constexpr int kLongBytes = 4;

struct Rgba {
    uint8_t red, green, blue, alpha;

    uint32_t ToArgb() const {
        return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
               static_cast<uint32_t>(green) << 8 | blue;
    }
};

/// A level out of `levels`, varied by column, row and channel.
inline uint32_t LevelAt(int32_t x, int32_t y, int32_t channel, uint32_t levels) {
    return static_cast<uint32_t>(x * 3 + y * 5 + channel * 7 + x * y) % levels;
}

/// Where alpha is not full a level becomes 0 or the top one, and where alpha is nothing, 0: premultiplying keeps both.
inline uint32_t Settle(uint32_t level, uint32_t levels, uint8_t alpha) {
    if (alpha == kFull)
        return level;
    return alpha != 0 && 2 * level >= levels ? levels - 1 : 0;
}

inline uint8_t AlphaAt(int32_t x, int32_t y) {
    return kAlphas[(x + 2 * y) % std::size(kAlphas)];
}

/// An 8-bit colour with alpha that survives premultiplying, as a picture of 32 bits a pixel holds it.
inline Rgba SettledColorAt(int32_t x, int32_t y) {
    constexpr uint32_t kLevels = 256;
    const uint8_t alpha = AlphaAt(x, y);
    const auto channel = [&](int32_t index) {
        return static_cast<uint8_t>(Settle(LevelAt(x, y, index, kLevels), kLevels, alpha));
    };
    return {channel(0), channel(1), channel(2), alpha};
}

inline Rgba PaletteEntry(uint32_t index, bool withAlpha) {
    constexpr uint32_t kLevels = 256;
    const uint8_t alpha = withAlpha ? kAlphas[index % std::size(kAlphas)] : kFull;
    const auto channel = [&](uint32_t factor, uint32_t offset) {
        return static_cast<uint8_t>(Settle((index * factor + offset) % kLevels, kLevels, alpha));
    };
    return {channel(53, 17), channel(101, 3), channel(29, 200), alpha};
}

inline uint32_t GetPaletteSize(uint32_t bitDepth) {
    return std::min(1u << bitDepth, kMostPaletteEntries);
}

inline void PutBigEndian(std::string& out, uint32_t value, int bytes = kLongBytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift);
}

inline void PutLittleEndian(std::string& out, uint32_t value, int bytes = kLongBytes) {
    for (int shift = 0; shift < 8 * bytes; shift += 8)
        out += static_cast<char>(value >> shift);
}

inline void PutNumber(std::string& out, uint32_t value, int bytes, bool bigEndian) {
    if (bigEndian)
        PutBigEndian(out, value, bytes);
    else
        PutLittleEndian(out, value, bytes);
}

/// The length fields of each kind other than PNG and BMP; nothing for a picture of another kind.
void FindOtherLengthFields(std::string_view picture, std::vector<LengthField>& fields);

} // namespace Orn::Testing::PictureWriting
