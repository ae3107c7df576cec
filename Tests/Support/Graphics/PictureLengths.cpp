// Where the headers of JPEG, TIFF, GIF, icon and metafile pictures hold their lengths, sizes, offsets and counts, found
// by walking them as a reader does, so that damage to those numbers reaches every kind.

#include "Tests/Support/Graphics/PictureWriting.h"

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <optional>
#include <set>

namespace Orn::Testing::PictureWriting {
namespace {

constexpr int kByte = 1;
/// Bounds the walk of a damaged picture.
constexpr size_t kMostStructures = 64;

/// Adds fields that lie wholly inside the picture.
class FieldList {
public:
    FieldList(std::string_view picture, std::vector<LengthField>& fields) : mPicture(picture), mFields(fields) {}

    void Add(size_t offset, int bytes, bool bigEndian) {
        if (offset <= mPicture.size() && static_cast<size_t>(bytes) <= mPicture.size() - offset)
            mFields.push_back({offset, bigEndian, bytes});
    }

    /// The number there, or nothing where it does not lie inside.
    std::optional<uint32_t> Read(size_t offset, int bytes, bool bigEndian) const {
        if (offset > mPicture.size() || static_cast<size_t>(bytes) > mPicture.size() - offset)
            return std::nullopt;
        return ReadField(mPicture, {offset, bigEndian, bytes});
    }

    std::string_view Get() const { return mPicture; }

private:
    std::string_view mPicture;
    std::vector<LengthField>& mFields;
};

// JPEG ---------------------------------------------------------------------------------------------------------------

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kFirstFrame = 0xC0;
constexpr uint8_t kLastFrame = 0xCF;
/// Among the frame markers, these are not frames.
constexpr uint8_t kHuffmanMarker = 0xC4;
constexpr uint8_t kJpegExtension = 0xC8;
constexpr uint8_t kArithmeticMarker = 0xCC;
constexpr size_t kSegmentsStart = 2;
constexpr size_t kFrameHeightOffset = 5;
constexpr size_t kFrameWidthOffset = 7;
constexpr size_t kFrameComponentsOffset = 9;
constexpr size_t kScanComponentsOffset = 4;
constexpr uint8_t kHuffmanTablesMarker = 0xC4;
constexpr uint8_t kRestartIntervalMarker = 0xDD;
/// A segment's content follows its marker and length.
constexpr size_t kSegmentContentOffset = 4;
constexpr size_t kHuffmanCodeLengths = 16;
constexpr size_t kScanComponentSize = 2;
/// After a scan's components: the spectral selection's start and end, and the successive approximation.
constexpr size_t kScanSelectionBytes = 3;

bool IsFrame(uint8_t marker) {
    return marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanMarker && marker != kJpegExtension &&
           marker != kArithmeticMarker;
}

/// After a scan's header: the next marker that is neither a stuffed 0xFF nor a restart.
size_t SkipEntropyData(std::string_view jpeg, size_t at) {
    for (; at + 1 < jpeg.size(); ++at) {
        const auto next = static_cast<uint8_t>(jpeg[at + 1]);
        if (static_cast<uint8_t>(jpeg[at]) == kMarker && next != 0 && (next < kFirstRestart || next > kLastRestart))
            return at;
    }
    return jpeg.size();
}

// The counts inside the segments that a scan depends on: each Huffman table's selector and code counts, the restart
// interval, and each scan's component count, selectors and spectral selection and approximation.
void AddSegmentCounts(FieldList& fields, uint8_t marker, size_t segmentAt, size_t length) {
    const size_t content = segmentAt + kSegmentContentOffset;
    if (marker == kHuffmanTablesMarker) {
        fields.Add(content, kByte, true);
        for (size_t count = 0; count < kHuffmanCodeLengths; ++count)
            fields.Add(content + 1 + count, kByte, true);
    } else if (marker == kRestartIntervalMarker) {
        fields.Add(content, kShortBytes, true);
    } else if (marker == kStartOfScan) {
        fields.Add(segmentAt + kScanComponentsOffset, kByte, true);
        const std::optional<uint32_t> components = fields.Read(content, kByte, true);
        const size_t end = content + 1 + kScanComponentSize * components.value_or(0) + kScanSelectionBytes;
        for (size_t at = content + 1; components && at < end && at < segmentAt + 2 + length; ++at)
            fields.Add(at, kByte, true);
    }
}

void FindJpegFields(FieldList& fields) {
    const std::string_view jpeg = fields.Get();
    size_t at = kSegmentsStart;
    for (size_t segment = 0; segment < kMostStructures && at + 2 <= jpeg.size(); ++segment) {
        const size_t segmentAt = at;
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (static_cast<uint8_t>(jpeg[at]) != kMarker || marker == kEndOfImage)
            return;
        fields.Add(at + 2, kShortBytes, true);
        if (IsFrame(marker)) {
            fields.Add(at + kFrameHeightOffset, kShortBytes, true);
            fields.Add(at + kFrameWidthOffset, kShortBytes, true);
            fields.Add(at + kFrameComponentsOffset, kByte, true);
        }
        const std::optional<uint32_t> length = fields.Read(at + 2, kShortBytes, true);
        if (!length)
            return;
        AddSegmentCounts(fields, marker, segmentAt, *length);
        at += 2 + *length;
        if (marker == kStartOfScan)
            at = SkipEntropyData(jpeg, at);
    }
}

// TIFF ---------------------------------------------------------------------------------------------------------------

using PictureFormat::kTiffEntryBytes;
using PictureFormat::kTiffEntryCountAt;
using PictureFormat::kTiffEntryTypeAt;
using PictureFormat::kTiffEntryValueAt;
using PictureFormat::kTiffFirstDirectoryAt;
constexpr uint32_t kTiffShort = static_cast<uint32_t>(PictureFormat::TiffType::Short);

void FindTiffFields(FieldList& fields, bool bigEndian) {
    std::set<uint32_t> seen;
    size_t pointer = kTiffFirstDirectoryAt;
    for (size_t directory = 0; directory < kMostStructures; ++directory) {
        fields.Add(pointer, kLongBytes, bigEndian);
        const std::optional<uint32_t> at = fields.Read(pointer, kLongBytes, bigEndian);
        const std::optional<uint32_t> entries = at ? fields.Read(*at, kShortBytes, bigEndian) : std::nullopt;
        // A directory at 0 ends the chain.
        if (!entries || *at == 0 || !seen.insert(*at).second)
            return;
        fields.Add(*at, kShortBytes, bigEndian);
        const size_t first = size_t{*at} + kShortBytes;
        for (size_t entry = 0; entry < std::min<size_t>(*entries, kMostStructures); ++entry) {
            const size_t entryAt = first + entry * kTiffEntryBytes;
            const std::optional<uint32_t> type = fields.Read(entryAt + kTiffEntryTypeAt, kShortBytes, bigEndian);
            const std::optional<uint32_t> count = fields.Read(entryAt + kTiffEntryCountAt, kLongBytes, bigEndian);
            fields.Add(entryAt + kTiffEntryCountAt, kLongBytes, bigEndian);
            // A single short sits in the first half of the field.
            const bool isShort = type == kTiffShort && count == 1u;
            fields.Add(entryAt + kTiffEntryValueAt, isShort ? kShortBytes : kLongBytes, bigEndian);
        }
        pointer = first + size_t{*entries} * kTiffEntryBytes;
    }
}

// GIF ----------------------------------------------------------------------------------------------------------------

constexpr size_t kGifScreenWidthOffset = 6;
constexpr size_t kGifScreenFlagsOffset = 10;
constexpr size_t kGifBlocksStart = 13;
constexpr uint8_t kGifColorTableFlag = 0x80;
constexpr uint8_t kGifColorTableSizeBits = 0x07;
constexpr size_t kGifColorBytes = 3;
constexpr char kGifExtension = 0x21;
constexpr char kGifImage = 0x2C;
constexpr size_t kGifImageDescriptorSize = 10;
constexpr size_t kGifImageFlagsOffset = 9;
constexpr int kGifPlaceAndSizeFields = 4;

size_t ColorTableBytes(uint8_t flags) {
    return (flags & kGifColorTableFlag) != 0 ? kGifColorBytes << ((flags & kGifColorTableSizeBits) + 1) : 0;
}

/// Past a chain of sub-blocks, each led by its length.
std::optional<size_t> SkipSubBlocks(const FieldList& fields, size_t at) {
    for (size_t block = 0; block < fields.Get().size(); ++block) {
        const std::optional<uint32_t> length = fields.Read(at, kByte, false);
        if (!length)
            return std::nullopt;
        at += 1 + *length;
        if (*length == 0)
            return at;
    }
    return std::nullopt;
}

void FindGifFields(FieldList& fields) {
    fields.Add(kGifScreenWidthOffset, kShortBytes, false);
    fields.Add(kGifScreenWidthOffset + kShortBytes, kShortBytes, false);
    const std::optional<uint32_t> screenFlags = fields.Read(kGifScreenFlagsOffset, kByte, false);
    if (!screenFlags)
        return;
    std::optional<size_t> at = kGifBlocksStart + ColorTableBytes(static_cast<uint8_t>(*screenFlags));
    fields.Add(kGifScreenFlagsOffset, kByte, false);
    for (size_t block = 0; block < kMostStructures && at && *at < fields.Get().size(); ++block) {
        const char introducer = fields.Get()[*at];
        if (introducer == kGifExtension) {
            // Its first sub-block's length, which the decoder reads at a fixed size for some labels.
            fields.Add(*at + 2, kByte, false);
            at = SkipSubBlocks(fields, *at + 2);
        } else if (introducer == kGifImage) {
            for (int field = 0; field < kGifPlaceAndSizeFields; ++field)
                fields.Add(*at + 1 + field * kShortBytes, kShortBytes, false);
            fields.Add(*at + kGifImageFlagsOffset, kByte, false);
            const std::optional<uint32_t> flags = fields.Read(*at + kGifImageFlagsOffset, kByte, false);
            if (!flags)
                return;
            // The LZW code size, then the data.
            const size_t data = *at + kGifImageDescriptorSize + ColorTableBytes(static_cast<uint8_t>(*flags));
            fields.Add(data, kByte, false);
            at = SkipSubBlocks(fields, data + 1);
        } else {
            return;
        }
    }
}

// Icons --------------------------------------------------------------------------------------------------------------

using PictureFormat::kIconCountAt;
using PictureFormat::kIconEntriesAt;
using PictureFormat::kIconEntrySize;
using PictureFormat::kIconEntryBytesAt;
using PictureFormat::kIconEntryOffsetAt;
/// In a DIB: its header's size, width, height, bits, image size and colours used.
constexpr std::pair<size_t, int> kDibFields[] = {{0, kLongBytes},   {4, kLongBytes},  {8, kLongBytes},
                                                 {14, kShortBytes}, {20, kLongBytes}, {32, kLongBytes}};
constexpr size_t kPngSizeOffsets[] = {16, 20};

void FindIconFields(FieldList& fields) {
    fields.Add(kIconCountAt, kShortBytes, false);
    const std::optional<uint32_t> count = fields.Read(kIconCountAt, kShortBytes, false);
    for (size_t entry = 0; count && entry < std::min<size_t>(*count, kMostStructures); ++entry) {
        const size_t entryAt = kIconEntriesAt + entry * kIconEntrySize;
        fields.Add(entryAt, kByte, false);
        fields.Add(entryAt + 1, kByte, false);
        fields.Add(entryAt + kIconEntryBytesAt, kLongBytes, false);
        fields.Add(entryAt + kIconEntryOffsetAt, kLongBytes, false);
        const std::optional<uint32_t> image = fields.Read(entryAt + kIconEntryOffsetAt, kLongBytes, false);
        if (!image || *image >= fields.Get().size())
            continue;
        if (fields.Get().substr(*image).starts_with(PictureFormat::kPngSignature)) {
            for (const size_t offset : kPngSizeOffsets)
                fields.Add(*image + offset, kLongBytes, true);
        } else {
            for (const auto& [offset, bytes] : kDibFields)
                fields.Add(*image + offset, bytes, false);
        }
    }
}

// Metafiles ----------------------------------------------------------------------------------------------------------

constexpr std::string_view kPlaceableKey("\xD7\xCD\xC6\x9A", 4);
constexpr size_t kPlaceableSize = 22;
constexpr size_t kPlaceableBoundsOffset = 6;
constexpr int kBoundsFields = 4;
/// In the WMF's own header: its size in words, the object count and the longest record.
constexpr std::pair<size_t, int> kWmfHeaderFields[] = {
    {2, kShortBytes}, {6, kLongBytes}, {10, kShortBytes}, {12, kLongBytes}};
constexpr size_t kWmfHeaderBytes = 18;
constexpr size_t kWmfRecordHeaderBytes = 6;
constexpr std::string_view kEmfHeaderType("\x01\x00\x00\x00", 4);
constexpr size_t kEmfSignatureOffset = 40;
/// In the EMF's header: bounds and frame, its size, the record and handle counts.
constexpr std::pair<size_t, int> kEmfHeaderFields[] = {
    {8, kLongBytes},  {12, kLongBytes}, {16, kLongBytes}, {20, kLongBytes}, {24, kLongBytes},  {28, kLongBytes},
    {32, kLongBytes}, {36, kLongBytes}, {48, kLongBytes}, {52, kLongBytes}, {56, kShortBytes},
};
constexpr size_t kEmfRecordSizeOffset = 4;

void FindWmfFields(FieldList& fields, size_t header) {
    for (int bound = 0; header != 0 && bound < kBoundsFields; ++bound)
        fields.Add(kPlaceableBoundsOffset + bound * kShortBytes, kShortBytes, false);
    for (const auto& [offset, bytes] : kWmfHeaderFields)
        fields.Add(header + offset, bytes, false);
    size_t at = header + kWmfHeaderBytes;
    for (size_t record = 0; record < kMostStructures; ++record) {
        const std::optional<uint32_t> words = fields.Read(at, kLongBytes, false);
        if (!words || *words == 0)
            return;
        fields.Add(at, kLongBytes, false);
        // Every record's parameters are words, the first of which is often an object's index or a count.
        fields.Add(at + kWmfRecordHeaderBytes, kShortBytes, false);
        at += size_t{*words} * kShortBytes;
    }
}

void FindEmfFields(FieldList& fields) {
    for (const auto& [offset, bytes] : kEmfHeaderFields)
        fields.Add(offset, bytes, false);
    size_t at = 0;
    for (size_t record = 0; record < kMostStructures; ++record) {
        const std::optional<uint32_t> size = fields.Read(at + kEmfRecordSizeOffset, kLongBytes, false);
        if (!size || *size == 0)
            return;
        fields.Add(at + kEmfRecordSizeOffset, kLongBytes, false);
        fields.Add(at + 2 * kLongBytes, kLongBytes, false);
        at += *size;
    }
}

} // namespace

void FindOtherLengthFields(std::string_view picture, std::vector<LengthField>& fields) {
    FieldList list(picture, fields);
    if (picture.starts_with("\xFF\xD8"))
        FindJpegFields(list);
    else if (picture.starts_with(std::string_view("II\x2A\x00", 4)) ||
             picture.starts_with(std::string_view("MM\x00\x2A", 4)))
        FindTiffFields(list, picture.starts_with("MM"));
    else if (picture.starts_with("GIF8"))
        FindGifFields(list);
    else if (picture.starts_with(std::string_view("\x00\x00\x01\x00", 4)) ||
             picture.starts_with(std::string_view("\x00\x00\x02\x00", 4)))
        FindIconFields(list);
    else if (picture.starts_with(kPlaceableKey))
        FindWmfFields(list, kPlaceableSize);
    else if (picture.starts_with(kEmfHeaderType) &&
             picture.substr(std::min(picture.size(), kEmfSignatureOffset)).starts_with(" EMF"))
        FindEmfFields(list);
    else if (picture.starts_with(std::string_view("\x01\x00\x09\x00", 4)) ||
             picture.starts_with(std::string_view("\x02\x00\x09\x00", 4)))
        FindWmfFields(list, 0);
}

} // namespace Orn::Testing::PictureWriting
