#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <cstdlib>

namespace Orn::PictureReading {
namespace {

constexpr std::endian kOrder = std::endian::little;

/// A placeable WMF starts with this key, a handle, its bounds in four signed 16-bit numbers, its units an inch, a
/// reserved number and a checksum; the WMF's own header follows.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint64_t kPlaceableBoundsAt = 6;
constexpr uint64_t kPlaceableHeaderSize = 22;
/// The WMF's own header: its type (in memory or on disk), its size in words, and numbers that only playing needs.
constexpr uint64_t kWmfHeaderSizeAt = 2;
constexpr uint32_t kWmfHeaderWords = 9;
constexpr uint64_t kWmfHeaderBytes = kWmfHeaderWords * kShortBytes;
constexpr uint32_t kWmfMemoryType = 1;
constexpr uint32_t kWmfDiskType = 2;

/// An EMF's header record: its type, its size, its bounds in device pixels and its frame in hundredths of a
/// millimetre, each four signed 32-bit numbers; the header holds at least the fields up to the reference device's size
/// in millimetres.
constexpr uint32_t kEmfHeaderType = 1;
constexpr uint64_t kEmfRecordSizeAt = 4;
constexpr uint64_t kEmfBoundsAt = 8;
constexpr uint64_t kEmfFrameAt = 24;
constexpr uint32_t kEmfSmallestHeader = 88;
/// A frame is shown at the screen's usual 96 dots an inch of 2540 hundredths of a millimetre.
constexpr uint64_t kDotsPerInch = 96;
constexpr uint64_t kFrameUnitsPerInch = 2540;

/// The order of a rectangle's sides, each `width` bytes and signed.
enum Side : uint8_t { kLeft, kTop, kRight, kBottom, kSides };

std::optional<ClaimedSize> ReadBounds(const PictureBytes& picture, uint64_t at, size_t width) {
    std::optional<int64_t> sides[kSides];
    for (size_t i = 0; i < std::size(sides); ++i) {
        const std::optional<uint32_t> side = picture.Read(at + i * width, width, kOrder);
        if (side)
            sides[i] =
                width == kShortBytes ? int64_t{static_cast<int16_t>(*side)} : int64_t{static_cast<int32_t>(*side)};
    }
    if (!std::ranges::all_of(sides, [](const std::optional<int64_t>& side) { return side.has_value(); }))
        return std::nullopt;
    return ClaimedSize{static_cast<uint64_t>(std::llabs(*sides[kRight] - *sides[kLeft])),
                       static_cast<uint64_t>(std::llabs(*sides[kBottom] - *sides[kTop]))};
}

bool HasWmfHeader(const PictureBytes& picture, uint64_t at) {
    const std::optional<uint32_t> type = picture.Read(at, kShortBytes, kOrder);
    const std::optional<uint32_t> words = picture.Read(at + kWmfHeaderSizeAt, kShortBytes, kOrder);
    return type && (*type == kWmfMemoryType || *type == kWmfDiskType) && words == kWmfHeaderWords &&
           picture.Holds(at, kWmfHeaderBytes);
}

std::optional<PictureMeasure> MeasurePlaceableWmf(const PictureBytes& picture) {
    const std::optional<ClaimedSize> bounds = ReadBounds(picture, kPlaceableBoundsAt, kShortBytes);
    if (!bounds || !HasWmfHeader(picture, kPlaceableHeaderSize))
        return std::nullopt;
    return PictureMeasure{PictureKind::Wmf, *bounds, 0};
}

/// The larger of the bounds and of the frame at the screen's resolution.
std::optional<PictureMeasure> MeasureEmf(const PictureBytes& picture) {
    const std::optional<uint32_t> recordSize = picture.Read(kEmfRecordSizeAt, kLongBytes, kOrder);
    if (!recordSize || *recordSize < kEmfSmallestHeader || !picture.Holds(0, *recordSize))
        return std::nullopt;
    const ClaimedSize bounds = *ReadBounds(picture, kEmfBoundsAt, kLongBytes);
    const ClaimedSize frame = *ReadBounds(picture, kEmfFrameAt, kLongBytes);
    const auto toDots = [](uint64_t units) {
        return (units * kDotsPerInch + kFrameUnitsPerInch - 1) / kFrameUnitsPerInch;
    };
    return PictureMeasure{PictureKind::Emf,
                          {std::max(bounds.width, toDots(frame.width)), std::max(bounds.height, toDots(frame.height))},
                          0};
}

} // namespace

// Metafiles are never played, so their records are not read; only their headers must be whole.
std::optional<PictureMeasure> MeasureMetafile(const PictureBytes& picture) {
    const std::optional<uint32_t> first = picture.Read(0, kLongBytes, kOrder);
    if (first == kPlaceableKey)
        return MeasurePlaceableWmf(picture);
    if (first == kEmfHeaderType)
        return MeasureEmf(picture);
    if (!HasWmfHeader(picture, 0))
        return std::nullopt;
    return PictureMeasure{PictureKind::Wmf, {}, 0};
}

} // namespace Orn::PictureReading
