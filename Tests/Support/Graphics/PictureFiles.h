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
    /// Of 32 bits, the fourth byte is alpha, as in an icon.
    bool alpha = false;
};

struct PictureFile {
    std::string bytes;
    /// What a sound decoder gives: 0xAARRGGBB, row by row.
    std::vector<uint32_t> pixels;
    /// How far each channel of a decoded pixel may lie from its expected value: JPEG is lossy.
    int32_t tolerance = 0;
};

/// A sound picture of one form of one kind, and whether the loader must give it whole or refuse it.
struct SoundPicture {
    /// "png", "bmp", "jpeg", "tiff", "gif", "icon", "cursor", "wmf" or "emf".
    std::string kind;
    std::string form;
    std::string extension;
    PictureFile file;
    bool loads = true;
};

/// Every colour type at each bit depth that it allows, each plain and interlaced.
std::vector<PngFormat> GetPngFormats();

/// 1, 4, 8, 16, 24 and 32 bits, each bottom-up and top-down; and each depth that the oldest header allows.
std::vector<BmpFormat> GetBmpFormats();

/// The pixels tell rows, columns and channels apart, and survive any sound way of decoding: each channel is one that
/// the format holds exactly, and where alpha is not full the colours are 0 or full, which premultiplying keeps.
PictureFile MakePng(const PngFormat& format, const SizeI& size);

/// A chunk of a PNG besides those of its image, written with its checksum.
struct PngChunk {
    std::string type;
    std::string data;
};

/// What a PNG holds beside its image: chunks between its header (and palette) and its image data, the image data split
/// over several chunks (the first holds it all, the others are empty), chunks after the image data, and bytes after
/// its end.
struct PngExtras {
    std::vector<PngChunk> chunks;
    int32_t dataChunks = 1;
    std::vector<PngChunk> chunksAfterData;
    std::string afterEnd;
};
PictureFile MakePng(const PngFormat& format, const SizeI& size, const PngExtras& extras);

/// A `zTXt`, compressed `iTXt` or `iCCP` chunk whose text or profile inflates to `inflated` zeros.
PngChunk MakeCompressedPngChunk(std::string_view type, size_t inflated);
PictureFile MakeBmp(const BmpFormat& format, const SizeI& size);
/// An 8-bit bottom-up BMP whose rows are the run-length data given, after a palette of `colors` entries.
std::string MakeRunLengthBmp(const SizeI& size, std::string_view runs, uint32_t colors);

/// Of flat 8 by 8 blocks, one level each, and no subsampling; CMYK carries the marker that says so.
enum class JpegForm { Baseline, Progressive, Cmyk, Grey };
PictureFile MakeJpeg(JpegForm form, const SizeI& size);

enum class TiffLayout { Strips, Tiles };

/// Uncompressed, with the samples of a pixel together.
struct TiffFormat {
    /// 1 grey, 3 RGB, 4 RGB with unassociated alpha.
    uint16_t samples;
    /// 8 or 16.
    uint16_t bitsPerSample;
    TiffLayout layout;
    bool bigEndian;
};
std::vector<TiffFormat> GetTiffFormats();
PictureFile MakeTiff(const TiffFormat& format, const SizeI& size);

/// Of 16 colours and `frames` frames, each after the first smaller and placed inside the screen; the pixels are the
/// first frame's.
PictureFile MakeGif(int32_t frames, const SizeI& size);

enum class IconForm { Dib, Png };

struct IconFormat {
    /// 1, 8 or 32; a PNG inside is always 32.
    uint16_t bitCount;
    IconForm form;
    bool isCursor = false;
};
std::vector<IconFormat> GetIconFormats();
/// One image; where the mask hides a pixel of fewer than 32 bits, it is clear black.
PictureFile MakeIcon(const IconFormat& format, const SizeI& size);
/// An icon of one entry for each picture (a PNG or a DIB as an icon holds it), each entry naming `size` and 32 bits.
std::string MakeIconOf(const std::vector<std::string>& images, const SizeI& size);

/// A placeable WMF and an EMF that fill their bounds of `size` with one colour, by hand-written records.
std::string MakeWmf(const SizeI& size);
std::string MakeEmf(const SizeI& size);

/// Every form of every kind at that size: PNG and BMP as the two lists above give them; JPEG baseline, progressive,
/// CMYK and grey, of flat 8 by 8 blocks; TIFF in strips and in tiles, grey, RGB, RGBA and 16-bit RGB, in both byte
/// orders; GIF of one and of several frames; icons of 1, 8 and 32 bits and one holding a PNG; a cursor; a placeable
/// WMF and an EMF, which the loader refuses. The metafiles, which have no pixels, draw a rectangle.
std::vector<SoundPicture> MakeSoundPictures(const SizeI& size);

/// A number in a picture's header that gives a length, a size, an offset or a count.
struct LengthField {
    size_t offset;
    bool bigEndian;
    int bytes = 4;
};

/// In a PNG every chunk's length as far as the chunks go, and the picture's size; in a BMP each length, offset and
/// size of its headers; in a JPEG each segment's length, the frame's size and the components of frames and scans; in a
/// TIFF the directory's offset, entry count and each entry's count and value; in a GIF the screen's and each frame's
/// place and size; in an icon or cursor the entry count, each entry's size and offset, and the sizes of the DIB or PNG
/// inside; in a metafile its bounds, its header's sizes and counts and each record's size. Only fields that lie wholly
/// inside the bytes.
std::vector<LengthField> FindLengthFields(std::string_view picture);

uint32_t ReadField(std::string_view picture, const LengthField& field);
void WriteField(std::string& picture, const LengthField& field, uint32_t value);

/// Gives each PNG chunk that lies inside the bytes the checksum of its content, so that damage reaches past the check.
/// Leaves other pictures alone.
void RewritePngChecksums(std::string& picture);

/// "0a1B" as the bytes 0x0A and 0x1B.
std::string FromHex(std::string_view hex);

} // namespace Orn::Testing
