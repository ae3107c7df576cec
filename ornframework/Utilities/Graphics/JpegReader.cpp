#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <array>

namespace Orn::PictureReading {
namespace {

using namespace PictureFormat::Jpeg;

/// A marker is its prefix and a code. Any number of prefixes may come first, as fill.
/// In entropy-coded data a byte of 0xFF is followed by 0, which makes it data and not a marker.
constexpr uint8_t kStuffedZero = 0x00;
/// Codes that stand alone, without a length: a marker for private use, and the restarts that split entropy-coded
/// data.
constexpr uint8_t kTemporary = 0x01;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
/// The frame headers of every process take the codes from 0xC0 to 0xCF, save these: the Huffman tables, a reserved
/// code and the arithmetic coder's conditioning.
constexpr uint8_t kFirstFrame = 0xC0;
constexpr uint8_t kLastFrame = 0xCF;
constexpr uint8_t kReservedCode = 0xC8;
constexpr uint8_t kArithmeticConditioning = 0xCC;
constexpr std::array<uint8_t, 3> kNotFrames = {kHuffmanTables, kReservedCode, kArithmeticConditioning};
/// The low two bits of a frame's code tell its process, whatever its coding.
constexpr uint8_t kProcessMask = 0x03;
constexpr uint8_t kProgressiveProcess = 0x02;
constexpr uint8_t kLosslessProcess = 0x03;

constexpr uint64_t kSignatureSize = 2;
/// A segment's big-endian length counts itself, so it is at least its own size.
constexpr size_t kLengthSize = 2;
/// In a frame's segment, from the start of its length: the precision, the height, the width, the number of
/// components, and then three bytes for each component, whose second holds its sampling factors.
constexpr uint64_t kPrecisionOffset = 2;
constexpr uint64_t kHeightOffset = 3;
constexpr uint64_t kWidthOffset = 5;
constexpr uint64_t kComponentCountOffset = 7;
constexpr uint64_t kFirstComponentOffset = 8;
constexpr uint64_t kComponentSize = 3;
constexpr uint64_t kSamplingOffset = 1;
constexpr unsigned kHorizontalShift = 4;
constexpr uint8_t kVerticalMask = 0x0F;
constexpr uint8_t kLeastSampling = 1;
constexpr uint8_t kMostSampling = 4;
/// In a scan's segment: the number of its components, two bytes for each, and three more for the spectral selection
/// and the successive approximation.
constexpr uint64_t kScanComponentCountOffset = 2;
constexpr uint64_t kScanComponentSize = 2;
constexpr uint64_t kScanFixedSize = 6;

/// Decoders give 8 bits a component, and 16 for a wider precision or a lossless frame.
constexpr uint8_t kNarrowPrecision = 8;
constexpr uint64_t kNarrowComponentBits = 8;
constexpr uint64_t kWideComponentBits = 16;
/// A frame of several scans is held as every component's blocks of 8 by 8 coefficients of 16 bits.
constexpr uint64_t kBlockSide = 8;
constexpr uint64_t kBlockBytes = kBlockSide * kBlockSide * 2;

struct Sampling {
    uint8_t horizontal;
    uint8_t vertical;
};

struct Frame {
    ClaimedSize size;
    uint64_t bitsPerPixel = 0;
    uint64_t coefficientBytes = 0;
    uint8_t components = 0;
    /// Known at the frame's first scan: a frame whose first scan holds every component, and that is not progressive,
    /// is decoded in one pass. Until then it counts as one of several scans.
    std::optional<bool> severalScans;
};

struct Walk {
    std::optional<Frame> frame;
    bool sawFrame = false;
    ClaimedSize largest;
    uint64_t costliest = 0;
    /// How many scans the picture holds, of every frame.
    uint64_t scans = 0;
};

uint64_t CeilDivide(uint64_t value, uint64_t divisor) {
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

bool IsFrame(uint8_t code) {
    return code >= kFirstFrame && code <= kLastFrame && std::ranges::find(kNotFrames, code) == kNotFrames.end();
}

bool StandsAlone(uint8_t code) {
    return code == kTemporary || code == kStartOfImage || (code >= kFirstRestart && code <= kLastRestart);
}

// Decoders skip what is not a marker, whether entropy-coded data or damage, and so does this: the offset of the next
// marker's code, or nothing where the bytes end first. Stuffed bytes, fill and restarts are not markers here.
std::optional<uint64_t> FindMarker(const PictureBytes& picture, uint64_t from) {
    const std::span<const std::byte> bytes = picture.Get();
    for (uint64_t at = from; at + 1 < bytes.size(); ++at) {
        if (std::to_integer<uint8_t>(bytes[at]) != kMarkerPrefix)
            continue;
        const uint8_t code = std::to_integer<uint8_t>(bytes[at + 1]);
        if (code != kMarkerPrefix && code != kStuffedZero && !(code >= kFirstRestart && code <= kLastRestart))
            return at + 1;
    }
    return std::nullopt;
}

// The segment from its length, which must lie wholly inside.
std::optional<PictureBytes> ReadSegment(const PictureBytes& picture, uint64_t lengthOffset) {
    const std::optional<uint32_t> length = picture.Read(lengthOffset, kLengthSize, std::endian::big);
    if (!length || *length < kLengthSize)
        return std::nullopt;
    return picture.Slice(lengthOffset, *length);
}

std::optional<Sampling> ReadSampling(const PictureBytes& segment, uint64_t component) {
    const std::optional<uint8_t> factors =
        segment.ReadByte(kFirstComponentOffset + component * kComponentSize + kSamplingOffset);
    if (!factors)
        return std::nullopt;
    const Sampling sampling{static_cast<uint8_t>(*factors >> kHorizontalShift),
                            static_cast<uint8_t>(*factors & kVerticalMask)};
    const auto fits = [](uint8_t factor) { return factor >= kLeastSampling && factor <= kMostSampling; };
    return fits(sampling.horizontal) && fits(sampling.vertical) ? std::optional(sampling) : std::nullopt;
}

// Every component's blocks, each component's rows and columns of blocks rounded up to whole units of the widest
// sampling, as decoders allocate them. Nothing where a component's sampling is out of range or cut short.
std::optional<uint64_t> CountCoefficientBytes(const PictureBytes& segment, const ClaimedSize& size,
                                              uint8_t components) {
    Sampling most{0, 0};
    for (uint8_t i = 0; i < components; ++i) {
        const std::optional<Sampling> sampling = ReadSampling(segment, i);
        if (!sampling)
            return std::nullopt;
        most = {std::max(most.horizontal, sampling->horizontal), std::max(most.vertical, sampling->vertical)};
    }
    const uint64_t unitsAcross = CeilDivide(size.width, kBlockSide * most.horizontal);
    const uint64_t unitsDown = CeilDivide(size.height, kBlockSide * most.vertical);
    uint64_t blocks = 0;
    for (uint8_t i = 0; i < components; ++i) {
        const Sampling sampling = *ReadSampling(segment, i);
        blocks =
            AddSaturated(blocks, MultiplySaturated(unitsAcross * sampling.horizontal, unitsDown * sampling.vertical));
    }
    return MultiplySaturated(blocks, kBlockBytes);
}

std::optional<Frame> ReadFrame(const PictureBytes& segment, uint8_t code) {
    const std::optional<uint8_t> precision = segment.ReadByte(kPrecisionOffset);
    const std::optional<uint32_t> height = segment.Read(kHeightOffset, kLengthSize, std::endian::big);
    const std::optional<uint32_t> width = segment.Read(kWidthOffset, kLengthSize, std::endian::big);
    const std::optional<uint8_t> components = segment.ReadByte(kComponentCountOffset);
    // A height of 0 would come later, in a marker that decoders do not read.
    if (!precision || !height || !width || !components || *height == 0 || *width == 0 || *components == 0 ||
        !segment.Holds(kFirstComponentOffset, uint64_t{*components} * kComponentSize))
        return std::nullopt;
    Frame frame;
    frame.size = {*width, *height};
    const std::optional<uint64_t> coefficientBytes = CountCoefficientBytes(segment, frame.size, *components);
    if (!coefficientBytes)
        return std::nullopt;
    const uint8_t process = code & kProcessMask;
    const bool wide = *precision > kNarrowPrecision || process == kLosslessProcess;
    frame.bitsPerPixel = uint64_t{*components} * (wide ? kWideComponentBits : kNarrowComponentBits);
    frame.coefficientBytes = *coefficientBytes;
    frame.components = *components;
    if (process == kProgressiveProcess)
        frame.severalScans = true;
    return frame;
}

void FinishFrame(Walk& walk) {
    if (!walk.frame)
        return;
    const Frame& frame = *walk.frame;
    const uint64_t extra = frame.severalScans.value_or(true) ? frame.coefficientBytes : 0;
    walk.costliest = std::max(walk.costliest, AddSaturated(WholeFrameBytes(frame.size, frame.bitsPerPixel), extra));
    walk.largest = {std::max(walk.largest.width, frame.size.width), std::max(walk.largest.height, frame.size.height)};
    walk.frame.reset();
}

bool ReadScan(Walk& walk, const PictureBytes& segment) {
    const std::optional<uint8_t> components = segment.ReadByte(kScanComponentCountOffset);
    if (!walk.frame || !components || *components == 0 ||
        segment.GetSize() < kScanFixedSize + uint64_t{*components} * kScanComponentSize)
        return false;
    ++walk.scans;
    if (!walk.frame->severalScans)
        walk.frame->severalScans = *components < walk.frame->components;
    return true;
}

bool ReadSegmentOf(Walk& walk, uint8_t code, const PictureBytes& segment) {
    if (code == kStartOfScan)
        return ReadScan(walk, segment);
    if (!IsFrame(code))
        return true;
    const std::optional<Frame> frame = ReadFrame(segment, code);
    if (!frame)
        return false;
    FinishFrame(walk);
    walk.frame = frame;
    walk.sawFrame = true;
    return true;
}

} // namespace

// A picture that ends inside entropy-coded data is measured, since decoders fill in what is missing; one that ends
// inside a segment is not.
std::optional<PictureMeasure> MeasureJpeg(const PictureBytes& picture) {
    Walk walk;
    uint64_t at = kSignatureSize;
    while (const std::optional<uint64_t> codeOffset = FindMarker(picture, at)) {
        const uint8_t code = *picture.ReadByte(*codeOffset);
        if (code == kEndOfImage)
            break;
        at = *codeOffset + 1;
        if (StandsAlone(code))
            continue;
        const std::optional<PictureBytes> segment = ReadSegment(picture, at);
        if (!segment || !ReadSegmentOf(walk, code, *segment))
            return std::nullopt;
        at += segment->GetSize();
    }
    FinishFrame(walk);
    if (!walk.sawFrame)
        return std::nullopt;
    return PictureMeasure{PictureKind::Jpeg, walk.largest, walk.costliest};
}

} // namespace Orn::PictureReading
