#include "ornframework/Utilities/Graphics/PictureReaders.h"

#include <algorithm>
#include <array>

namespace Orn::PictureReading {
namespace {

using namespace PictureFormat::Jpeg;
using PictureFormat::kMostJpegComponents;
using PictureFormat::kMostJpegScans;

/// A marker is its prefix and a code. Any number of prefixes may come first, as fill.
/// In entropy-coded data a byte of 0xFF is followed by 0, which makes it data and not a marker.
constexpr uint8_t kStuffedZero = 0x00;
/// A marker for private use, which stands alone, without a length.
constexpr uint8_t kTemporary = 0x01;
/// The restarts that split entropy-coded data, and stand only there.
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
/// The frame headers of every process take the codes from 0xC0 to 0xCF, save these: the Huffman tables, a reserved
/// code and the arithmetic coder's conditioning.
constexpr uint8_t kFirstFrame = 0xC0;
constexpr uint8_t kLastFrame = 0xCF;
constexpr uint8_t kReservedCode = 0xC8;
constexpr uint8_t kArithmeticConditioning = 0xCC;
constexpr std::array<uint8_t, 3> kNotFrames = {kHuffmanTables, kReservedCode, kArithmeticConditioning};
/// The other segments that a decoder reads; any other code is refused, as decoders refuse it.
constexpr uint8_t kQuantisationTables = 0xDB;
constexpr uint8_t kNumberOfLines = 0xDC;
constexpr uint8_t kRestartInterval = 0xDD;
constexpr uint8_t kFirstApplication = 0xE0;
constexpr uint8_t kLastApplication = 0xEF;
constexpr uint8_t kComment = 0xFE;
/// The low two bits of a frame's code tell its process; one bit tells arithmetic coding from Huffman coding, and one
/// a differential frame of a hierarchical picture, which no decoder here decodes.
constexpr uint8_t kProcessMask = 0x03;
constexpr uint8_t kBaselineProcess = 0x00;
constexpr uint8_t kProgressiveProcess = 0x02;
constexpr uint8_t kLosslessProcess = 0x03;
constexpr uint8_t kDifferentialBit = 0x04;
constexpr uint8_t kArithmeticBit = 0x08;

constexpr uint64_t kSignatureSize = 2;
/// A segment's big-endian length counts itself, so it is at least its own size.
constexpr size_t kLengthSize = 2;
/// In a frame's segment, from the start of its length: the precision, the height, the width, the number of
/// components, and then three bytes for each component: its id, its sampling factors and its quantisation table.
constexpr uint64_t kPrecisionOffset = 2;
constexpr uint64_t kHeightOffset = 3;
constexpr uint64_t kWidthOffset = 5;
constexpr uint64_t kComponentCountOffset = 7;
constexpr uint64_t kFirstComponentOffset = 8;
constexpr uint64_t kComponentSize = 3;
constexpr uint64_t kSamplingOffset = 1;
constexpr uint64_t kQuantisationSelectorOffset = 2;
constexpr unsigned kHighNibbleShift = 4;
constexpr uint8_t kLowNibble = 0x0F;
constexpr uint8_t kLeastSampling = 1;
constexpr uint8_t kMostSampling = 4;
/// The precisions of each process: 8 bits for the baseline, 8 or 12 for the other DCT processes, and from 2 to 16 for
/// the lossless one.
constexpr uint8_t kNarrowPrecision = 8;
constexpr uint8_t kWidePrecision = 12;
constexpr uint8_t kLeastLosslessPrecision = 2;
constexpr uint8_t kMostLosslessPrecision = 16;
/// In a scan's segment: the number of its components, two bytes for each (its id and its two tables), and three more:
/// the spectral selection's start and end, and the successive approximation's high and low bits.
constexpr uint64_t kScanComponentCountOffset = 2;
constexpr uint64_t kScanComponentSize = 2;
constexpr uint64_t kScanFixedSize = 6;
constexpr size_t kMostScanComponents = 4;
/// An interleaved scan's unit holds at most this many blocks.
constexpr unsigned kMostBlocksInUnit = 10;
constexpr uint8_t kLastCoefficient = 63;
/// The most that a progressive scan shifts its coefficients, and the predictors of a lossless scan.
constexpr uint8_t kMostApproximation = 13;
constexpr uint8_t kFirstPredictor = 1;
constexpr uint8_t kLastPredictor = 7;

/// Four tables of each kind, chosen by their number.
constexpr uint8_t kTableSlots = 4;
/// A table of Huffman codes: its class (0 for DC, 1 for AC) and number, the count of codes of each length from 1 to
/// 16 bits, and then a value for each code, at most 256. A DC value is a number of bits, at most 16.
constexpr uint64_t kCodeLengths = 16;
constexpr uint64_t kMostCodes = 256;
constexpr uint8_t kMostDcValue = 16;
/// A quantisation table: its precision (0 for 8 bits, 1 for 16) and number, then 64 values.
constexpr uint64_t kCoefficients = 64;
/// Each conditioning entry is two bytes: its class and number, and its value; a DC entry's low bound is at most its
/// high one, and an AC entry's value lies from 1 to 63.
constexpr uint64_t kConditioningSize = 2;
/// A restart interval and a number of lines each take two bytes.
constexpr uint64_t kTwoByteSegmentSize = 4;

/// Decoders give 8 bits a component, and 16 for a wider precision or a lossless frame.
constexpr uint64_t kNarrowComponentBits = 8;
constexpr uint64_t kWideComponentBits = 16;
/// A frame of several scans is held as every component's blocks of 8 by 8 coefficients of 16 bits.
constexpr uint64_t kBlockSide = 8;
constexpr uint64_t kBlockBytes = kBlockSide * kBlockSide * 2;

/// The work of each kind of scan, in parts of a pass over the frame's pixels (`kPassParts`), as GDI+ decodes them here:
/// decoding a pixel once costs it 7 to 15 ns, and a scan of a progressive frame about 0.5 ns for each of the frame's
/// pixels with Huffman coding, refining or not, and 0.7 ns with arithmetic coding, which makes a decision for every
/// block even where the data has run out. A sequential scan decodes its pixels; a frame of several scans has them
/// decoded in a pass of its own after the last.
constexpr uint64_t kSequentialScanParts = kPassParts;
constexpr uint64_t kHuffmanRefinementParts = kHuffmanScanParts;
constexpr uint64_t kArithmeticRefinementParts = kArithmeticScanParts;
constexpr uint64_t kOutputPassParts = kPassParts;

/// Below any approximation: the coefficient has not been coded yet.
constexpr int8_t kNotCoded = -1;

struct Sampling {
    uint8_t horizontal;
    uint8_t vertical;
};

struct Component {
    uint8_t id = 0;
    Sampling sampling{};
    uint8_t quantisationTable = 0;
    /// The low bit of each coefficient's latest scan: what the next scan of it must refine.
    std::array<int8_t, kCoefficients> approximation{};
};

struct Frame {
    ClaimedSize size;
    uint8_t process = kBaselineProcess;
    bool arithmetic = false;
    uint8_t precision = 0;
    uint64_t bitsPerPixel = 0;
    uint64_t coefficientBytes = 0;
    uint8_t componentCount = 0;
    std::array<Component, kMostJpegComponents> components{};
    /// Known at the frame's first scan: a frame whose first scan holds every component, and that is not progressive,
    /// is decoded in one pass. Until then it counts as one of several scans.
    std::optional<bool> severalScans;
};

/// The tables that a scan may name, as defined so far.
struct Tables {
    std::array<bool, kTableSlots> dc{};
    std::array<bool, kTableSlots> ac{};
    std::array<bool, kTableSlots> quantisation{};
};

struct Walk {
    std::optional<Frame> frame;
    Tables tables;
    uint64_t scans = 0;
    /// The parts of a pass that the scans so far take, over each of the frame's pixels.
    uint64_t workParts = 0;
};

/// What follows where the walk stands.
enum class Next { Marker, End, Stray };

struct Found {
    Next next;
    /// Of the marker's code.
    uint64_t offset = 0;
};

uint64_t CeilDivide(uint64_t value, uint64_t divisor) {
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

bool IsFrame(uint8_t code) {
    return code >= kFirstFrame && code <= kLastFrame && std::ranges::find(kNotFrames, code) == kNotFrames.end();
}

bool IsRestart(uint8_t code) {
    return code >= kFirstRestart && code <= kLastRestart;
}

uint8_t HighNibble(uint8_t value) {
    return static_cast<uint8_t>(value >> kHighNibbleShift);
}

uint8_t LowNibble(uint8_t value) {
    return static_cast<uint8_t>(value & kLowNibble);
}

// Decoders skip entropy-coded data, and so does this: the offset of the next marker's code, or the end. Stuffed bytes,
// fill and restarts are not markers here.
Found FindMarkerAfterScan(const PictureBytes& picture, uint64_t from) {
    const std::span<const std::byte> bytes = picture.Get();
    for (uint64_t at = from; at + 1 < bytes.size(); ++at) {
        if (std::to_integer<uint8_t>(bytes[at]) != kMarkerPrefix)
            continue;
        const uint8_t code = std::to_integer<uint8_t>(bytes[at + 1]);
        if (code != kMarkerPrefix && code != kStuffedZero && !IsRestart(code))
            return {Next::Marker, at + 1};
    }
    return {Next::End};
}

// Outside entropy-coded data a marker follows at once, after any fill: anything else is damage.
Found FindMarkerAfterSegment(const PictureBytes& picture, uint64_t at) {
    if (at >= picture.GetSize())
        return {Next::End};
    if (picture.ReadByte(at) != kMarkerPrefix)
        return {Next::Stray};
    while (picture.ReadByte(at) == kMarkerPrefix)
        ++at;
    return at < picture.GetSize() ? Found{Next::Marker, at} : Found{Next::End};
}

// The segment from its length, which must lie wholly inside.
std::optional<PictureBytes> ReadSegment(const PictureBytes& picture, uint64_t lengthOffset) {
    const std::optional<uint32_t> length = picture.Read(lengthOffset, kLengthSize, std::endian::big);
    if (!length || *length < kLengthSize)
        return std::nullopt;
    return picture.Slice(lengthOffset, *length);
}

// Every table of the segment, which they fill exactly: a known class and number, at most 256 codes, which fit their
// lengths, and DC values that a decoder can take.
bool ReadHuffmanTables(Tables& tables, const PictureBytes& segment) {
    uint64_t at = kLengthSize;
    while (at < segment.GetSize()) {
        const std::optional<uint8_t> selector = segment.ReadByte(at);
        if (!selector || HighNibble(*selector) > 1 || LowNibble(*selector) >= kTableSlots ||
            !segment.Holds(at + 1, kCodeLengths))
            return false;
        const bool isDc = HighNibble(*selector) == 0;
        uint64_t codes = 0;
        uint64_t nextCode = 0;
        for (uint64_t length = 1; length <= kCodeLengths; ++length) {
            const uint8_t count = *segment.ReadByte(at + length);
            codes += count;
            nextCode += count;
            // The codes of one length follow each other, and none may be all ones.
            if (nextCode >= uint64_t{1} << length)
                return false;
            nextCode <<= 1;
        }
        const uint64_t values = at + 1 + kCodeLengths;
        if (codes > kMostCodes || !segment.Holds(values, codes))
            return false;
        for (uint64_t i = 0; isDc && i < codes; ++i)
            if (*segment.ReadByte(values + i) > kMostDcValue)
                return false;
        (isDc ? tables.dc : tables.ac)[LowNibble(*selector)] = true;
        at = values + codes;
    }
    return true;
}

bool ReadQuantisationTables(Tables& tables, const PictureBytes& segment) {
    uint64_t at = kLengthSize;
    while (at < segment.GetSize()) {
        const uint8_t selector = *segment.ReadByte(at);
        if (HighNibble(selector) > 1 || LowNibble(selector) >= kTableSlots)
            return false;
        const uint64_t size = kCoefficients * (HighNibble(selector) + 1);
        if (!segment.Holds(at + 1, size))
            return false;
        tables.quantisation[LowNibble(selector)] = true;
        at += 1 + size;
    }
    return true;
}

bool ReadConditioning(const PictureBytes& segment) {
    if ((segment.GetSize() - kLengthSize) % kConditioningSize != 0)
        return false;
    for (uint64_t at = kLengthSize; at < segment.GetSize(); at += kConditioningSize) {
        const uint8_t selector = *segment.ReadByte(at);
        const uint8_t value = *segment.ReadByte(at + 1);
        const bool isDc = HighNibble(selector) == 0;
        if (HighNibble(selector) > 1 || LowNibble(selector) >= kTableSlots ||
            (isDc ? LowNibble(value) > HighNibble(value) : value == 0 || value > kLastCoefficient))
            return false;
    }
    return true;
}

std::optional<Sampling> ReadSampling(const PictureBytes& segment, uint64_t component) {
    const std::optional<uint8_t> factors =
        segment.ReadByte(kFirstComponentOffset + component * kComponentSize + kSamplingOffset);
    if (!factors)
        return std::nullopt;
    const Sampling sampling{HighNibble(*factors), LowNibble(*factors)};
    const auto fits = [](uint8_t factor) { return factor >= kLeastSampling && factor <= kMostSampling; };
    return fits(sampling.horizontal) && fits(sampling.vertical) ? std::optional(sampling) : std::nullopt;
}

// Every component's blocks, each component's rows and columns of blocks rounded up to whole units of the widest
// sampling, as decoders allocate them.
uint64_t CountCoefficientBytes(const Frame& frame) {
    Sampling most{0, 0};
    for (uint8_t i = 0; i < frame.componentCount; ++i) {
        const Sampling sampling = frame.components[i].sampling;
        most = {std::max(most.horizontal, sampling.horizontal), std::max(most.vertical, sampling.vertical)};
    }
    const uint64_t unitsAcross = CeilDivide(frame.size.width, kBlockSide * most.horizontal);
    const uint64_t unitsDown = CeilDivide(frame.size.height, kBlockSide * most.vertical);
    uint64_t blocks = 0;
    for (uint8_t i = 0; i < frame.componentCount; ++i) {
        const Sampling sampling = frame.components[i].sampling;
        blocks =
            AddSaturated(blocks, MultiplySaturated(unitsAcross * sampling.horizontal, unitsDown * sampling.vertical));
    }
    return MultiplySaturated(blocks, kBlockBytes);
}

bool HasPrecisionOfItsProcess(uint8_t precision, uint8_t code) {
    switch (code & kProcessMask) {
    case kBaselineProcess:
        return precision == kNarrowPrecision;
    case kLosslessProcess:
        return precision >= kLeastLosslessPrecision && precision <= kMostLosslessPrecision;
    default:
        return precision == kNarrowPrecision || precision == kWidePrecision;
    }
}

// The one frame: of a process that decoders decode, its length that of its components, each with its own id, a
// sampling from 1 to 4 and one of the four quantisation tables. A height of 0 would come later, in a marker that
// decoders do not read.
std::optional<Frame> ReadFrame(const PictureBytes& segment, uint8_t code) {
    const std::optional<uint8_t> precision = segment.ReadByte(kPrecisionOffset);
    const std::optional<uint32_t> height = segment.Read(kHeightOffset, kLengthSize, std::endian::big);
    const std::optional<uint32_t> width = segment.Read(kWidthOffset, kLengthSize, std::endian::big);
    const std::optional<uint8_t> components = segment.ReadByte(kComponentCountOffset);
    if ((code & kDifferentialBit) != 0 || !precision || !height || !width || !components || *height == 0 ||
        *width == 0 || *components == 0 || *components > kMostJpegComponents ||
        segment.GetSize() != kFirstComponentOffset + uint64_t{*components} * kComponentSize ||
        !HasPrecisionOfItsProcess(*precision, code))
        return std::nullopt;
    Frame frame;
    frame.size = {*width, *height};
    frame.process = code & kProcessMask;
    frame.arithmetic = (code & kArithmeticBit) != 0;
    frame.precision = *precision;
    frame.componentCount = *components;
    for (uint8_t i = 0; i < *components; ++i) {
        Component& component = frame.components[i];
        const uint64_t at = kFirstComponentOffset + i * kComponentSize;
        component.id = *segment.ReadByte(at);
        component.quantisationTable = *segment.ReadByte(at + kQuantisationSelectorOffset);
        const std::optional<Sampling> sampling = ReadSampling(segment, i);
        const auto sameId = [&](const Component& other) { return other.id == component.id; };
        if (!sampling || component.quantisationTable >= kTableSlots ||
            std::any_of(frame.components.begin(), frame.components.begin() + i, sameId))
            return std::nullopt;
        component.sampling = *sampling;
        component.approximation.fill(kNotCoded);
    }
    const bool wide = *precision > kNarrowPrecision || frame.process == kLosslessProcess;
    frame.bitsPerPixel = uint64_t{*components} * (wide ? kWideComponentBits : kNarrowComponentBits);
    frame.coefficientBytes = CountCoefficientBytes(frame);
    if (frame.process == kProgressiveProcess)
        frame.severalScans = true;
    return frame;
}

/// A scan's header as it stands.
struct Scan {
    uint8_t componentCount = 0;
    std::array<uint8_t, kMostScanComponents> members{};
    std::array<uint8_t, kMostScanComponents> dcTables{};
    std::array<uint8_t, kMostScanComponents> acTables{};
    uint8_t spectralStart = 0;
    uint8_t spectralEnd = 0;
    uint8_t approximationHigh = 0;
    uint8_t approximationLow = 0;
};

// Components that the frame has, in the frame's order, each once, with tables of the four; an interleaved scan's
// unit of at most 10 blocks.
std::optional<Scan> ReadScanHeader(const Frame& frame, const PictureBytes& segment) {
    const std::optional<uint8_t> count = segment.ReadByte(kScanComponentCountOffset);
    if (!count || *count == 0 || *count > kMostScanComponents ||
        segment.GetSize() != kScanFixedSize + uint64_t{*count} * kScanComponentSize)
        return std::nullopt;
    Scan scan;
    scan.componentCount = *count;
    unsigned blocksInUnit = 0;
    int32_t previous = -1;
    for (uint8_t i = 0; i < *count; ++i) {
        const uint64_t at = kScanComponentCountOffset + 1 + i * kScanComponentSize;
        const uint8_t id = *segment.ReadByte(at);
        const uint8_t tables = *segment.ReadByte(at + 1);
        const auto end = frame.components.begin() + frame.componentCount;
        const auto found = std::find_if(frame.components.begin(), end, [&](const Component& c) { return c.id == id; });
        const auto index = static_cast<int32_t>(found - frame.components.begin());
        if (found == end || index <= previous || HighNibble(tables) >= kTableSlots || LowNibble(tables) >= kTableSlots)
            return std::nullopt;
        previous = index;
        scan.members[i] = static_cast<uint8_t>(index);
        scan.dcTables[i] = HighNibble(tables);
        scan.acTables[i] = LowNibble(tables);
        blocksInUnit += unsigned{found->sampling.horizontal} * found->sampling.vertical;
    }
    if (*count > 1 && blocksInUnit > kMostBlocksInUnit)
        return std::nullopt;
    const uint64_t at = kScanComponentCountOffset + 1 + uint64_t{*count} * kScanComponentSize;
    scan.spectralStart = *segment.ReadByte(at);
    scan.spectralEnd = *segment.ReadByte(at + 1);
    scan.approximationHigh = HighNibble(*segment.ReadByte(at + 2));
    scan.approximationLow = LowNibble(*segment.ReadByte(at + 2));
    return scan;
}

// The spectral selection and approximation that the frame's process allows: all of a block at once in a sequential
// frame; a predictor in a lossless one; in a progressive one, the DC coefficients of any components or a band of one
// component's AC coefficients, each refining what the one before left.
bool HasValuesOfItsProcess(const Frame& frame, const Scan& scan) {
    const uint8_t high = scan.approximationHigh;
    const uint8_t low = scan.approximationLow;
    switch (frame.process) {
    case kLosslessProcess:
        return scan.spectralStart >= kFirstPredictor && scan.spectralStart <= kLastPredictor && scan.spectralEnd == 0 &&
               high == 0 && low < frame.precision;
    case kProgressiveProcess:
        if (scan.spectralEnd > kLastCoefficient || scan.spectralStart > scan.spectralEnd ||
            (scan.spectralStart == 0 ? scan.spectralEnd != 0 : scan.componentCount != 1))
            return false;
        return low <= kMostApproximation && (high == 0 || low + 1 == high);
    default:
        return scan.spectralStart == 0 && scan.spectralEnd == kLastCoefficient && high == 0 && low == 0;
    }
}

// Huffman coding needs the tables that the scan decodes with: a DC table for a first DC scan, a sequential or a
// lossless one, an AC table for an AC band or a sequential scan. A DC refinement is read bit by bit. The arithmetic
// coder has tables of its own until a segment changes them.
bool HasItsTables(const Frame& frame, const Tables& tables, const Scan& scan) {
    const bool progressive = frame.process == kProgressiveProcess;
    const bool usesDc = !progressive || (scan.spectralStart == 0 && scan.approximationHigh == 0);
    const bool usesAc = frame.process != kLosslessProcess && (!progressive || scan.spectralStart > 0);
    for (uint8_t i = 0; i < scan.componentCount; ++i) {
        const Component& component = frame.components[scan.members[i]];
        if (frame.process != kLosslessProcess && !tables.quantisation[component.quantisationTable])
            return false;
        if (!frame.arithmetic && ((usesDc && !tables.dc[scan.dcTables[i]]) || (usesAc && !tables.ac[scan.acTables[i]])))
            return false;
    }
    return true;
}

// A sequential or lossless scan codes each of its components once and for all. A progressive one codes each of its
// coefficients first with a high bit of 0 and then refines from where the latest scan of it left off; an AC band
// comes after its component's DC coefficients.
bool FollowsTheProgression(Frame& frame, const Scan& scan) {
    for (uint8_t i = 0; i < scan.componentCount; ++i) {
        Component& component = frame.components[scan.members[i]];
        if (frame.process != kProgressiveProcess) {
            if (component.approximation[0] != kNotCoded)
                return false;
            component.approximation[0] = 0;
            continue;
        }
        if (scan.spectralStart > 0 && component.approximation[0] == kNotCoded)
            return false;
        for (uint8_t k = scan.spectralStart; k <= scan.spectralEnd; ++k) {
            const int8_t expected =
                scan.approximationHigh == 0 ? kNotCoded : static_cast<int8_t>(scan.approximationHigh);
            if (component.approximation[k] != expected)
                return false;
            component.approximation[k] = static_cast<int8_t>(scan.approximationLow);
        }
    }
    return true;
}

uint64_t ScanParts(const Frame& frame, const Scan& scan) {
    if (frame.process != kProgressiveProcess)
        return kSequentialScanParts;
    const bool refines = scan.approximationHigh != 0;
    if (frame.arithmetic)
        return refines ? kArithmeticRefinementParts : kArithmeticScanParts;
    return refines ? kHuffmanRefinementParts : kHuffmanScanParts;
}

bool ReadScan(Walk& walk, const PictureBytes& segment) {
    if (!walk.frame || walk.scans == kMostJpegScans)
        return false;
    Frame& frame = *walk.frame;
    const std::optional<Scan> scan = ReadScanHeader(frame, segment);
    if (!scan || !HasValuesOfItsProcess(frame, *scan) || !HasItsTables(frame, walk.tables, *scan) ||
        !FollowsTheProgression(frame, *scan))
        return false;
    ++walk.scans;
    walk.workParts += ScanParts(frame, *scan);
    if (!frame.severalScans)
        frame.severalScans = scan->componentCount < frame.componentCount;
    return true;
}

bool ReadSegmentOf(Walk& walk, uint8_t code, const PictureBytes& segment) {
    switch (code) {
    case kStartOfScan:
        return ReadScan(walk, segment);
    case kHuffmanTables:
        return ReadHuffmanTables(walk.tables, segment);
    case kQuantisationTables:
        return ReadQuantisationTables(walk.tables, segment);
    case kArithmeticConditioning:
        return ReadConditioning(segment);
    case kRestartInterval:
        return segment.GetSize() == kTwoByteSegmentSize;
    case kNumberOfLines:
        return walk.scans > 0 && segment.GetSize() == kTwoByteSegmentSize;
    case kComment:
        return true;
    default:
        break;
    }
    if (code >= kFirstApplication && code <= kLastApplication)
        return true;
    // One frame, before its scans; any other code is not one that decoders read.
    if (!IsFrame(code) || walk.frame)
        return false;
    walk.frame = ReadFrame(segment, code);
    return walk.frame.has_value();
}

PictureMeasure MeasureFrame(const Walk& walk) {
    const Frame& frame = *walk.frame;
    const bool severalScans = frame.severalScans.value_or(true);
    const uint64_t pixels = MultiplySaturated(frame.size.width, frame.size.height);
    const uint64_t extraBytes = severalScans ? frame.coefficientBytes : 0;
    const uint64_t parts = walk.workParts + (severalScans ? kOutputPassParts : 0);
    return {PictureKind::Jpeg, frame.size, AddSaturated(WholeFrameBytes(frame.size, frame.bitsPerPixel), extraBytes),
            MultiplySaturated(pixels, parts) / kPassParts};
}

} // namespace

// A picture that ends inside entropy-coded data is measured, since decoders fill in what is missing; one that ends
// inside a segment is not, nor one without a scan, which decoders take for one without an image.
std::optional<PictureMeasure> MeasureJpeg(const PictureBytes& picture) {
    Walk walk;
    uint64_t at = kSignatureSize;
    bool afterScan = false;
    for (;;) {
        const Found found = afterScan ? FindMarkerAfterScan(picture, at) : FindMarkerAfterSegment(picture, at);
        if (found.next == Next::Stray)
            return std::nullopt;
        if (found.next == Next::End)
            break;
        const uint8_t code = *picture.ReadByte(found.offset);
        if (code == kEndOfImage)
            break;
        at = found.offset + 1;
        afterScan = false;
        if (code == kTemporary)
            continue;
        const std::optional<PictureBytes> segment = ReadSegment(picture, at);
        if (!segment || !ReadSegmentOf(walk, code, *segment))
            return std::nullopt;
        at += segment->GetSize();
        afterScan = code == kStartOfScan;
    }
    if (walk.scans == 0)
        return std::nullopt;
    return MeasureFrame(walk);
}

} // namespace Orn::PictureReading
