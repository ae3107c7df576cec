#pragma once

// The readers of each kind's headers behind MeasurePicture, and what they share.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <bit>

namespace Orn::PictureReading {

/// Reads numbers and texts at offsets, where every read that reaches past the end answers nothing.
class PictureBytes {
public:
    explicit PictureBytes(std::span<const std::byte> bytes) : mBytes(bytes) {}

    size_t GetSize() const { return mBytes.size(); }
    std::span<const std::byte> Get() const { return mBytes; }

    /// Whether `count` bytes from `offset` lie inside, without overflowing.
    bool Holds(uint64_t offset, uint64_t count) const {
        return offset <= mBytes.size() && count <= mBytes.size() - offset;
    }
    bool HasText(uint64_t offset, std::string_view text) const;

    /// An unsigned number of 1, 2 or 4 bytes.
    std::optional<uint32_t> Read(uint64_t offset, size_t width, std::endian order) const;
    std::optional<uint8_t> ReadByte(uint64_t offset) const;

    /// The bytes from `offset`, as far as `count` goes; nothing where they do not lie wholly inside.
    std::optional<PictureBytes> Slice(uint64_t offset, uint64_t count) const;

private:
    std::span<const std::byte> mBytes;
};

uint64_t MultiplySaturated(uint64_t a, uint64_t b);
uint64_t AddSaturated(uint64_t a, uint64_t b);

/// A buffer of rows of `bitsPerPixel` bits a pixel, each row padded to 32 bits, as decoders and GDI+ lay them out.
uint64_t RowsBytes(const ClaimedSize& size, uint64_t bitsPerPixel);

/// GDI+'s own image of a picture whose samples take `bitsPerPixel`: 64 bits a pixel above 32, else 32.
uint64_t GdiPlusImageBytes(const ClaimedSize& size, uint64_t bitsPerPixel);

/// The commonest cost: a decoder that holds the whole frame in its own format (twice), and GDI+'s image of it.
uint64_t WholeFrameBytes(const ClaimedSize& size, uint64_t bitsPerPixel);

/// What the PNGs of one picture may read and inflate in all, shared by the PNGs of an icon's entries: no more bytes
/// than the picture holds, so that entries that share their bytes are not walked again and again, and no more inflated
/// bytes than `PictureFormat::kMostPngInflatedBytes`.
struct PngBudget {
    uint64_t bytesLeft;
    uint64_t inflatedBytesLeft = PictureFormat::kMostPngInflatedBytes;
};

/// A PNG's image, and apart from it what the decoder keeps of its other chunks.
struct PngMeasure {
    PictureMeasure pixels;
    uint64_t keptBytes = 0;
};

/// Walks and checks every chunk of a PNG, inflating each compressed one into a count.
std::optional<PngMeasure> MeasurePngParts(const PictureBytes& picture, PngBudget& budget);

/// Each reads the kind that its name says; the caller has seen the signature.
std::optional<PictureMeasure> MeasurePng(const PictureBytes& picture);
std::optional<PictureMeasure> MeasureBmp(const PictureBytes& picture);
std::optional<PictureMeasure> MeasureJpeg(const PictureBytes& picture);
std::optional<PictureMeasure> MeasureGif(const PictureBytes& picture);
std::optional<PictureMeasure> MeasureTiff(const PictureBytes& picture);
/// Icons and cursors.
std::optional<PictureMeasure> MeasureIcon(const PictureBytes& picture);
/// WMF, placeable or not, and EMF: their bounds, and nothing for their records.
std::optional<PictureMeasure> MeasureMetafile(const PictureBytes& picture);

/// The widths of the numbers that headers hold.
inline constexpr size_t kShortBytes = 2;
inline constexpr size_t kLongBytes = 4;

/// Grows the measure of a picture of several images to hold one more: the largest of each side, the costliest image.
void IncludeImage(PictureMeasure& picture, const PictureMeasure& image);

} // namespace Orn::PictureReading
