#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Orn {

/// The framing of the formats whose headers are read here, where tests need it as well.
namespace PictureFormat {
inline constexpr uint32_t kBitsPerByte = 8;
inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
inline constexpr std::string_view kBmpSignature = "BM";
/// A BMP starts with the file's header, followed by the picture's: the oldest one of 12 bytes or a later one of 40 or
/// more, which says its size in its first 4 bytes.
inline constexpr uint32_t kBmpFileHeaderSize = 14;
inline constexpr uint32_t kBmpCoreHeaderSize = 12;
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
/// A PNG is its signature and then chunks, each its data's length and its type, the data, and a checksum.
inline constexpr size_t kPngChunkHeaderBytes = 8;
inline constexpr size_t kPngChunkFrameBytes = 12;
/// A TIFF's header holds the offset of its first directory here; a directory's entries each take 12 bytes: the tag,
/// the type, the count of values, and the values or their offset.
inline constexpr size_t kTiffFirstDirectoryAt = 4;
inline constexpr size_t kTiffEntryBytes = 12;
inline constexpr size_t kTiffEntryTypeAt = 2;
inline constexpr size_t kTiffEntryCountAt = 4;
inline constexpr size_t kTiffEntryValueAt = 8;
/// Where a header later than the oldest holds the width and the height, each in 32 bits.
inline constexpr size_t kBmpWidthOffset = 18;
inline constexpr size_t kBmpHeightOffset = 22;
/// Where such a header says how many bytes its run-length rows take, and how many colours its palette holds.
inline constexpr size_t kBmpImageBytesOffset = 34;
inline constexpr size_t kBmpColorsUsedOffset = 46;
/// An icon or a cursor starts with its count of entries, and then the entries of 16 bytes each, each of which ends with
/// its picture's bytes and where they lie, in 32 bits each.
inline constexpr size_t kIconCountAt = 4;
inline constexpr size_t kIconEntriesAt = 6;
inline constexpr size_t kIconEntrySize = 16;
inline constexpr size_t kIconEntryBytesAt = 8;
inline constexpr size_t kIconEntryOffsetAt = 12;
/// The most images of a TIFF that are measured; one of more is refused.
inline constexpr size_t kMostTiffImages = 256;
/// The most scans of a JPEG and components of its frame, and the most frames and extension blocks of a GIF (each
/// sub-block of an extension, as the decoder keeps them); a picture of more is refused.
inline constexpr size_t kMostJpegScans = 500;
inline constexpr size_t kMostJpegComponents = 10;
inline constexpr size_t kMostGifFrames = 10'000;
inline constexpr size_t kMostGifExtensionBlocks = 20'000;
/// The most entries of one TIFF directory, and the most strips or tiles of one image; one of more is refused.
inline constexpr size_t kMostTiffEntries = 4096;
inline constexpr uint64_t kMostTiffPieces = uint64_t{1} << 20;
/// The most chunks of a PNG besides the image's that the decoder keeps, and the most that one compressed chunk may
/// inflate to. Besides the image's data, a picture of the largest size that the decoding limit allows takes fewer than
/// 10,000 of the smallest chunks that encoders write (8 KiB), so a picture of more chunks in all is refused. What the
/// compressed chunks of one picture inflate to in all is bounded by eight of the largest, which inflating here and in
/// the decoder takes about a second.
inline constexpr uint32_t kMostPngAncillaryChunks = 1'000;
inline constexpr uint32_t kMostPngChunks = 100'000;
inline constexpr uint64_t kMostPngInflatedChunkBytes = 8'000'000;
inline constexpr uint64_t kWidestPngChunksInAll = 8;
inline constexpr uint64_t kMostPngInflatedBytes = kWidestPngChunksInAll * kMostPngInflatedChunkBytes;

/// The most that decoding a picture and keeping it may take: what GDI+ and its decoder hold at once, and the copy that
/// is kept, of this many bytes a pixel (the copy at 32 bits a pixel, and as much again for the buffer through which
/// GDI+ hands over the pixels of an image of another format). GDI+ and its decoders count the bits of a row and the
/// bytes of an image in signed 32 bits, and write beyond a buffer that they made too small; every buffer counted here
/// is smaller than the limit, so none of their counts can overflow.
inline constexpr uint64_t kLargestPictureBytes = uint64_t{256} << 20;
inline constexpr uint64_t kCopyBytesPerPixel = 8;
static_assert((kLargestPictureBytes - 1) * kBitsPerByte <= INT32_MAX);
/// The most work that decoding a picture may take, in the pixel passes of `PictureMeasure::decodingWork`: about 2 s
/// here, where GDI+ decodes a pixel of a GIF once in 40 ns and of other kinds faster.
inline constexpr uint64_t kMostDecodingWork = 40'000'000;

/// The types of a TIFF entry's values, at their numbers.
enum class TiffType : uint16_t {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    SignedByte = 6,
    Undefined = 7,
    SignedShort = 8,
    SignedLong = 9,
    SignedRational = 10,
    Float = 11,
    Double = 12,
    Directory = 13,
};
/// What a value of each type takes, by the type's number; 0 where the number is not a type.
inline constexpr uint8_t kTiffTypeBytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

/// The tags of a TIFF directory that say how its image is laid out, and those that point at the directories of its
/// metadata, at their numbers.
enum class TiffTag : uint16_t {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfiguration = 284,
    TileWidth = 322,
    TileLength = 323,
    TileOffsets = 324,
    TileByteCounts = 325,
    ExtraSamples = 338,
    ExifDirectory = 34665,
    GpsDirectory = 34853,
    /// In the Exif directory.
    InteroperabilityDirectory = 40965,
};

/// A JPEG is a run of segments, each a marker's prefix and code; these codes are the ones that more than one
/// reader or writer names.
namespace Jpeg {
inline constexpr uint8_t kMarkerPrefix = 0xFF;
inline constexpr uint8_t kStartOfImage = 0xD8;
inline constexpr uint8_t kEndOfImage = 0xD9;
inline constexpr uint8_t kStartOfScan = 0xDA;
inline constexpr uint8_t kHuffmanTables = 0xC4;
inline constexpr uint8_t kBaselineFrame = 0xC0;
inline constexpr uint8_t kProgressiveFrame = 0xC2;
/// What a scan costs, in parts of a pass over the frame's pixels: a pass is 64 parts, and a scan of a progressive
/// frame, refining or not, 1 part with Huffman coding and 2 with arithmetic coding.
inline constexpr uint64_t kPassParts = 64;
inline constexpr uint64_t kHuffmanScanParts = 1;
inline constexpr uint64_t kArithmeticScanParts = 2;
} // namespace Jpeg

/// A GIF is its screen and then blocks, each told by its first byte.
namespace Gif {
inline constexpr uint8_t kExtension = 0x21;
inline constexpr uint8_t kFrame = 0x2C;
inline constexpr uint8_t kTrailer = 0x3B;
/// In the flags of the screen and of a frame: a colour table follows, of 3 bytes a colour.
inline constexpr uint8_t kHasColorTable = 0x80;
inline constexpr uint64_t kColorBytes = 3;
/// Where the logical screen's descriptor ends, after the version; a frame's descriptor takes this many bytes from its
/// introducer, before its colour table.
inline constexpr uint64_t kScreenDescriptorEnd = 13;
inline constexpr uint64_t kFrameDescriptorEnd = 10;
/// The work of decoding, in pixel passes, is every pixel of every frame once and GDI+'s composition of the first frame
/// on the screen once, each of which takes GDI+ here 20 to 40 ns; and what it spends on each frame and on each
/// extension block whatever their pixels, about 45 us and 5 us.
inline constexpr uint64_t kFrameWork = 2'000;
inline constexpr uint64_t kExtensionBlockWork = 250;
} // namespace Gif
} // namespace PictureFormat

/// The kinds of picture that GDI+ tells apart by their first bytes.
enum class PictureKind : uint8_t { Png, Bmp, Jpeg, Tiff, Gif, Icon, Cursor, Wmf, Emf };

/// Wider than any size that a header can state, so that no product of two of them overflows.
struct ClaimedSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

/// What a picture's headers say that decoding it takes.
struct PictureMeasure {
    PictureKind kind = PictureKind::Png;
    /// The largest image that GDI+ may make of the picture: of a picture of several frames, the largest frame or the
    /// logical screen.
    ClaimedSize size;
    /// What GDI+ and its decoder hold at once while they decode the costliest frame: the decoder's buffer, GDI+'s own
    /// image, and a JPEG's coefficients where it has several scans. Saturates at UINT64_MAX.
    uint64_t decodingBytes = 0;
    /// What decoding takes in time, in pixel passes: a pixel decoded once counts one, a pixel of every scan of a
    /// progressive frame as much of a pass as the scan takes, and each part that the decoder reads besides the pixels
    /// (a chunk, a block, a piece, a segment) as many as it costs. Adds up over the images of a picture. Saturates at
    /// UINT64_MAX.
    uint64_t decodingWork = 0;
};

/// Reads every header, directory and frame description of the picture that GDI+ would read, without decoding any
/// pixel. Nothing for a kind that GDI+ does not decode, for a header, directory or frame that is cut short or lies
/// outside the bytes, and for one that cannot be measured. Work in proportion to the bytes.
std::optional<PictureMeasure> MeasurePicture(std::span<const std::byte> picture);

/// Whether decoding the measured picture and keeping a copy stays within `PictureFormat::kLargestPictureBytes` and
/// `PictureFormat::kMostDecodingWork`.
bool FitsTheDecodingLimits(const PictureMeasure& measure);

} // namespace Orn
