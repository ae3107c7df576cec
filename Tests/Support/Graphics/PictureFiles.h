#pragma once

// Picture files made here, of every kind that a skin may name, together with the pixels that they hold.

#include "ornframework/Utilities/Geometry/Point.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orn::Testing {

/// By their numbers in the header.
enum class PngColor : uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct PngFormat {
    PngColor color;
    uint8_t bitDepth;
    bool interlaced;
};

/// The header of 40 bytes, or the oldest one of 12, which has 16-bit sizes, no top-down rows and a full palette.
enum class BmpHeader { Info, Core };

/// Uncompressed; up to 8 bits a pixel with a palette.
struct BmpFormat {
    uint16_t bitCount;
    bool topDown;
    BmpHeader header = BmpHeader::Info;
};

struct PictureFile {
    std::string bytes;
    /// What a sound decoder gives: 0xAARRGGBB, row by row.
    std::vector<uint32_t> pixels;
};

/// Every colour type at each bit depth that it allows, each plain and interlaced.
std::vector<PngFormat> GetPngFormats();

/// 1, 4, 8, 16, 24 and 32 bits, each bottom-up and top-down; and each depth that the oldest header allows.
std::vector<BmpFormat> GetBmpFormats();

/// The pixels tell rows, columns and channels apart, and survive any sound way of decoding: each channel is one that
/// the format holds exactly, and where alpha is not full the colours are 0 or full, which premultiplying keeps.
PictureFile MakePng(const PngFormat& format, const SizeI& size);
PictureFile MakeBmp(const BmpFormat& format, const SizeI& size);

/// A number in a picture's header that gives a length or a size.
struct LengthField {
    size_t offset;
    bool bigEndian;
};

/// In a PNG every chunk's length as far as the chunks go, and the picture's size; in a BMP each length, offset and
/// size of its headers. Only fields that lie wholly inside the bytes.
std::vector<LengthField> FindLengthFields(std::string_view picture);

uint32_t ReadField(std::string_view picture, const LengthField& field);
void WriteField(std::string& picture, const LengthField& field, uint32_t value);

/// Gives each PNG chunk that lies inside the bytes the checksum of its content, so that damage reaches past the check.
/// Leaves other pictures alone.
void RewritePngChecksums(std::string& picture);

/// "0a1B" as the bytes 0x0A and 0x1B.
std::string FromHex(std::string_view hex);

} // namespace Orn::Testing
