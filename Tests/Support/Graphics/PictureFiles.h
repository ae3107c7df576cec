#pragma once

// Picture files made here, of every kind that a skin may name, together with the pixels that they hold.

#include "ornframework/Utilities/Geometry/Point.h"
#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <cstdint>
#include <optional>
#include <random>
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
/// Where each chunk of a PNG starts whose frame lies inside it, from the first after the signature.
std::vector<size_t> FindPngChunks(std::string_view png);
PictureFile MakeBmp(const BmpFormat& format, const SizeI& size);
/// An 8-bit bottom-up BMP whose rows are the run-length data given, after a palette of `colors` entries.
std::string MakeRunLengthBmp(const SizeI& size, std::string_view runs, uint32_t colors);

/// Of flat 8 by 8 blocks, one level each, and no subsampling; CMYK carries the marker that says so.
enum class JpegForm { Baseline, Progressive, Cmyk, Grey };

/// Beyond a form: the counts that a reader bounds.
struct JpegLayout {
    /// Makes any form progressive.
    bool progressive = false;
    /// Of a progressive form, this many scans, as a sound progression orders them, up to GetMostProgressiveScans; 0
    /// for one scan of every DC coefficient and one of each component's AC coefficients.
    int32_t scans = 0;
    /// Coded arithmetically, with no data after any scan's header, which a decoder fills in.
    bool arithmetic = false;
    /// Of a form of one scan, where it is not 0: the blocks between restart markers.
    int32_t restartInterval = 0;
    /// Where it is not 0, of a sequential form: a frame of that many components, each in a scan of its own.
    int32_t components = 0;
    /// The number of the tables that the frame and its scans use, each defined before the frame.
    int32_t tableNumber = 0;
    /// Where it is not 0, another Huffman table of that many codes, which no scan uses.
    int32_t extraTableCodes = 0;
};
PictureFile MakeJpeg(JpegForm form, const SizeI& size, const JpegLayout& layout = {});
/// One scan of every DC coefficient, and a scan for every bit of every AC coefficient of every component.
int32_t GetMostProgressiveScans(JpegForm form);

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

/// Of `frames` frames, each after the first smaller and placed inside the screen and led by a graphic control; the
/// pixels are the first frame's.
struct GifLayout {
    int32_t frames = 1;
    /// Of one sub-block each.
    int32_t commentsBeforeEachFrame = 0;
    /// An application extension that loops the frames and a plain text extension, before the first frame.
    bool otherExtensions = false;
    /// The global colour table's size, from 1 to 8 bits, every colour of which the pixels take.
    int32_t colorBits = 4;
    /// Of a frame's data, from 1 to 255 bytes.
    int32_t longestSubBlock = 255;
};
PictureFile MakeGif(const SizeI& size, const GifLayout& layout);

/// One entry of a TIFF directory: numbers of its type's width, or, of a type of 8 bytes, two 32-bit numbers a value.
struct TiffEntry {
    PictureFormat::TiffTag tag;
    PictureFormat::TiffType type;
    std::vector<uint32_t> values;
    /// The values are offsets into the pixels, which the file's layout moves.
    bool intoPixels = false;
    /// A count other than the values', for an entry that claims more or fewer values than it holds.
    std::optional<uint32_t> claimedCount = std::nullopt;
    /// The values lie where those of an earlier entry of the directory lie, which makes many pieces take few bytes.
    std::optional<PictureFormat::TiffTag> sharesValuesOf = std::nullopt;
};

/// A directory, and the directories of metadata that it points at by the tags that name them.
struct TiffDirectory {
    std::vector<TiffEntry> entries;
    std::vector<std::pair<PictureFormat::TiffTag, TiffDirectory>> metadata;
};

/// Each image's directory in a chain, each followed by the values that do not fit its entries and by its directories
/// of metadata, and the pixels last, which every image may point into. Entries are sorted by tag.
std::string WriteTiff(const std::vector<TiffDirectory>& images, std::string_view pixels, bool bigEndian);

/// A sound TIFF before it is written: its one image's directory and its pixels.
struct TiffParts {
    TiffDirectory directory;
    std::string pixels;
    bool bigEndian = false;
    /// What a sound decoder gives.
    std::vector<uint32_t> decoded;

    /// With `images` copies of the directory, each of the same pixels.
    PictureFile Write(size_t images = 1) const;
};
TiffParts MakeTiffParts(const TiffFormat& format, const SizeI& size);

/// The pixels of each piece of `MakeTiffOfPieces`: a tile's width, and the bits of its one sample.
struct TiffPieceForm {
    uint32_t tileWidth = 1;
    uint32_t bitsPerSample = 8;
};

/// A grey TIFF in `pieces` pieces of one row, strips of a 1-pixel column or tiles of a row `form.tileWidth` wide side
/// by side, whose offsets and byte counts share one array of 16-bit numbers: as many pieces as a limit allows in 2
/// bytes each. Every piece is the one byte at offset 1, all that a piece of at most 8 bits needs.
std::string MakeTiffOfPieces(uint32_t pieces, TiffLayout layout, bool bigEndian, const TiffPieceForm& form = {});

/// How the directories of an image's metadata point: where they belong (Exif and GPS from the image's directory, an
/// interoperability one from Exif's); each once but elsewhere; or, of the interoperability pointer, at its own
/// directory, at the image's, outside the file, at its last byte or at 0, as a number that is no offset, or as two.
/// Exif named twice makes the last form.
enum class TiffMetadataForm {
    Sound,
    Elsewhere,
    AtItself,
    AtTheImage,
    Outside,
    AtTheEnd,
    AtZero,
    NotAnOffset,
    TwoOffsets,
    Twice
};
std::string MakeTiffWithMetadata(const TiffParts& parts, TiffMetadataForm form);

/// `count` private entries of a byte each, with tags from 60000 up, where no known tag lies.
std::vector<TiffEntry> MakePrivateTiffEntries(size_t count);

/// Whether a picture must load whole, must be refused, or may do either.
enum class Expected { Loads, Refused, Either };

struct CraftedPicture {
    std::string bytes;
    /// What was pushed, and how far.
    std::string description;
    Expected expected;
};

/// A sound TIFF of which one count that the format states (the entries of a directory, the images, the pieces, an
/// entry's count of values, the directories of metadata and how they point, the bytes of values that entries share,
/// an entry's type) is pushed to its limit, just past it, or far beyond, in either byte order.
CraftedPicture MakeCountedTiff(std::mt19937& random);

/// Of 16 colours.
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
/// The DIB of one image as an icon holds it: a BMP without its file header, whose height counts the mask's rows,
/// followed by the mask.
PictureFile MakeIconDib(const IconFormat& format, const SizeI& size);
/// An icon of one entry for each picture (a PNG or a DIB as an icon holds it), each entry naming `size` and 32 bits.
std::string MakeIconOf(const std::vector<std::string>& images, const SizeI& size);

/// A placeable WMF and an EMF that fill their bounds of `size` with one colour, by hand-written records.
std::string MakeWmf(const SizeI& size);
std::string MakeEmf(const SizeI& size);

/// Every form of every kind at that size: PNG and BMP as the two lists above give them; JPEG baseline, progressive,
/// CMYK and grey, of flat 8 by 8 blocks; TIFF in strips and in tiles, grey, RGB, RGBA, 16-bit RGB and 16-bit grey, in
/// both byte orders; GIF of one and of several frames; icons of 1, 8 and 32 bits and one holding a PNG; a cursor; a
/// placeable WMF and an EMF, which the loader refuses. The metafiles, which have no pixels, draw a rectangle.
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
/// A JPEG's also include each Huffman table's number and counts, the restart interval and each scan's tables and
/// selection; a GIF's the flags of the screen and of each frame, and each extension's first sub-block's length.
std::vector<LengthField> FindLengthFields(std::string_view picture);

uint32_t ReadField(std::string_view picture, const LengthField& field);
void WriteField(std::string& picture, const LengthField& field, uint32_t value);

/// Gives each PNG chunk that lies inside the bytes the checksum of its content, so that damage reaches past the check.
/// Leaves other pictures alone.
void RewritePngChecksums(std::string& picture);

/// "0a1B" as the bytes 0x0A and 0x1B.
std::string FromHex(std::string_view hex);

} // namespace Orn::Testing
