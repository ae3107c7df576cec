// Sound TIFFs of which one stated count is pushed to its limit and past it, for the soak of TIFF's limits.

#include "Tests/Support/Graphics/PictureFiles.h"

#include "Tests/Support/Graphics/PictureWriting.h"

#include <algorithm>
#include <iterator>
#include <ranges>

namespace Orn::Testing {
namespace {

using namespace PictureWriting;
using PictureFormat::TiffTag;
using PictureFormat::TiffType;

using PictureFormat::kTiffEntryBytes;
using PictureFormat::kTiffEntryCountAt;
using PictureFormat::kTiffEntryTypeAt;
using PictureFormat::kTiffEntryValueAt;
using PictureFormat::kTiffFirstDirectoryAt;
constexpr uint32_t kLastType = static_cast<uint32_t>(TiffType::Directory);
constexpr const auto& kTypeBytes = PictureFormat::kTiffTypeBytes;
constexpr uint64_t kWrap = uint64_t{1} << 32;
/// Numbers that are no type: 0, those after the last, those of 64-bit TIFFs, and the largest.
constexpr uint32_t kUnknownTypes[] = {0, 14, 15, 16, 17, 18, 0xFFFF};
constexpr TiffTag kPrivateTag{60000};
constexpr TiffTag kXResolution{282};
constexpr TiffTag kYResolution{283};
constexpr TiffTag kSoftware{305};
/// Tags of the Exif, GPS and interoperability directories.
constexpr TiffTag kExposureTime{0x829A};
constexpr TiffTag kGpsLatitude{2};
constexpr TiffTag kInteroperabilityIndex{1};
/// Values shared by many entries: of this many bytes, by enough entries to reach the decoding limit.
constexpr uint32_t kSharedValueBytes = 64 * 1024;
constexpr uint64_t kDecodingLimit = PictureFormat::kLargestPictureBytes;
constexpr uint64_t kHeldValueCopies = 2;

/// What the soak pushes.
enum class Push : uint32_t { Entries, Images, Pieces, ValueCount, Metadata, SharedValues, Type, Last = Type };

/// Reads and patches a written TIFF, to change what the writer keeps sound.
class WrittenTiff {
public:
    WrittenTiff(std::string bytes, bool bigEndian) : mBytes(std::move(bytes)), mBigEndian(bigEndian) {}

    uint32_t Read(size_t at, int bytes) const { return ReadField(mBytes, {at, mBigEndian, bytes}); }
    void Write(size_t at, uint32_t value, int bytes) { WriteField(mBytes, {at, mBigEndian, bytes}, value); }

    /// Where the entry of `tag` lies in the directory at `directory`; 0 where it has none.
    size_t FindEntry(size_t directory, TiffTag tag) const {
        const uint32_t entries = Read(directory, kShortBytes);
        for (size_t at = directory + kShortBytes; at < directory + kShortBytes + entries * kTiffEntryBytes;
             at += kTiffEntryBytes)
            if (Read(at, kShortBytes) == static_cast<uint32_t>(tag))
                return at;
        return 0;
    }

    size_t GetFirstDirectory() const { return Read(kTiffFirstDirectoryAt, kLongBytes); }
    /// The directory that the pointer of `tag` in `directory` names.
    size_t FollowPointer(size_t directory, TiffTag tag) const {
        const size_t entry = FindEntry(directory, tag);
        return entry != 0 ? Read(entry + kTiffEntryValueAt, kLongBytes) : 0;
    }

    std::string Take() { return std::move(mBytes); }
    size_t GetSize() const { return mBytes.size(); }

private:
    std::string mBytes;
    bool mBigEndian;
};

class CountedTiffMaker {
public:
    explicit CountedTiffMaker(std::mt19937& random) : mRandom(random) {}

    CraftedPicture Make() {
        const std::vector<TiffFormat> formats = GetTiffFormats();
        const TiffFormat& format = formats[Below(formats.size())];
        const SizeI size(static_cast<int32_t>(Between(1, 8)), static_cast<int32_t>(Between(1, 8)));
        mParts = MakeTiffParts(format, size);
        switch (static_cast<Push>(Below(static_cast<uint32_t>(Push::Last) + 1))) {
        case Push::Entries:
            return PushEntries();
        case Push::Images:
            return PushImages();
        case Push::Pieces:
            return PushPieces();
        case Push::ValueCount:
            return PushValueCount();
        case Push::Metadata:
            return PushMetadata();
        case Push::SharedValues:
            return PushSharedValues();
        case Push::Type:
            return PushType();
        }
        return {};
    }

private:
    uint32_t Below(size_t count) { return std::uniform_int_distribution<uint32_t>(0, count - 1)(mRandom); }
    uint32_t Between(uint32_t low, uint32_t high) {
        return std::uniform_int_distribution<uint32_t>(low, high)(mRandom);
    }
    template <class T, size_t N> const T& Pick(const T (&choices)[N]) { return choices[Below(N)]; }

    /// A limit, one less, one more, or far beyond, with the answer that each must have.
    std::pair<uint64_t, Expected> Around(uint64_t limit, uint64_t farthest) {
        switch (Below(4)) {
        case 0:
            return {limit, Expected::Loads};
        case 1:
            return {limit - 1, Expected::Loads};
        case 2:
            return {limit + 1, Expected::Refused};
        default:
            return {Between(static_cast<uint32_t>(limit + 1), static_cast<uint32_t>(farthest)), Expected::Refused};
        }
    }

    CraftedPicture Finish(TiffDirectory directory, std::string description, Expected expected, size_t images = 1) {
        return {WriteTiff(std::vector<TiffDirectory>(images, directory), mParts.pixels, mParts.bigEndian),
                std::move(description), expected};
    }

    /// Of the image's directory or of its Exif directory, which are read alike.
    CraftedPicture PushEntries() {
        constexpr uint64_t kMostEntriesWritten = 0xFFFF;
        const auto [entries, expected] = Around(PictureFormat::kMostTiffEntries, kMostEntriesWritten);
        TiffDirectory directory = mParts.directory;
        const bool inExif = Below(2) == 0;
        if (inExif) {
            directory.metadata.push_back({TiffTag::ExifDirectory, {MakePrivateTiffEntries(entries), {}}});
        } else {
            std::ranges::move(MakePrivateTiffEntries(entries - directory.entries.size()),
                              std::back_inserter(directory.entries));
        }
        return Finish(directory, std::to_string(entries) + " entries" + (inExif ? " in Exif" : ""), expected);
    }

    CraftedPicture PushImages() {
        constexpr uint64_t kMostImagesWritten = 2000;
        const auto [images, expected] = Around(PictureFormat::kMostTiffImages, kMostImagesWritten);
        return Finish(mParts.directory, std::to_string(images) + " images", expected, images);
    }

    // Of pixels of 1, 4 or 8 bits; a tile's row that ends inside a byte is refused however few the pieces.
    CraftedPicture PushPieces() {
        static constexpr TiffPieceForm kForms[] = {{1, 8}, {1, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 1}, {8, 1}};
        const uint64_t limit = PictureFormat::kMostTiffPieces;
        auto [pieces, expected] = Around(limit, 2 * limit);
        const bool bigEndian = Below(2) == 0;
        const TiffLayout layout = Below(2) == 0 ? TiffLayout::Strips : TiffLayout::Tiles;
        const TiffPieceForm form = kForms[Below(std::size(kForms))];
        if (layout == TiffLayout::Tiles && form.tileWidth * form.bitsPerSample % PictureFormat::kBitsPerByte != 0)
            expected = Expected::Refused;
        return {MakeTiffOfPieces(static_cast<uint32_t>(pieces), layout, bigEndian, form),
                std::to_string(pieces) + " pieces of " + std::to_string(form.tileWidth) + " pixels of " +
                    std::to_string(form.bitsPerSample) + " bits",
                expected};
    }

    /// Where an entry whose count is pushed lies: the image's directory, or one of metadata.
    struct Place {
        TiffTag tag;
        const char* name;
        /// The pointer to the directory that holds the entry; ImageWidth for the image's own.
        TiffTag directory;
    };

    // An entry of 8 bytes of values, which lie outside it, claims as many values as the bytes from there to the end of
    // the file hold, one more, a count whose bytes wrap 32 bits, or none.
    CraftedPicture PushValueCount() {
        static constexpr Place kPlaces[] = {
            {kPrivateTag, "a private tag", TiffTag::ImageWidth},
            {kXResolution, "XResolution", TiffTag::ImageWidth},
            {kYResolution, "YResolution", TiffTag::ImageWidth},
            {kSoftware, "Software", TiffTag::ImageWidth},
            {kExposureTime, "an Exif tag", TiffTag::ExifDirectory},
            {kGpsLatitude, "a GPS tag", TiffTag::GpsDirectory},
            {kInteroperabilityIndex, "an interoperability tag", TiffTag::InteroperabilityDirectory},
        };
        const Place& place = Pick(kPlaces);
        const auto type = static_cast<TiffType>(Between(1, kLastType));
        const uint32_t typeBytes = kTypeBytes[static_cast<uint32_t>(type)];
        const TiffEntry entry{place.tag, type, std::vector<uint32_t>(kLongBytes * 2 / std::min(typeBytes, 4u), 1)};
        TiffDirectory directory = mParts.directory;
        AddEntry(directory, place.directory, entry);
        WrittenTiff tiff(WriteTiff({directory}, mParts.pixels, mParts.bigEndian), mParts.bigEndian);
        const size_t at = FindPlaced(tiff, place);
        const uint32_t valuesAt = tiff.Read(at + kTiffEntryValueAt, kLongBytes);
        const auto fits = static_cast<uint32_t>((tiff.GetSize() - valuesAt) / typeBytes);
        const bool isPrivate = place.tag == kPrivateTag;
        // No count of single bytes wraps.
        const auto wrapping =
            static_cast<uint32_t>(std::min<uint64_t>(kWrap / typeBytes + Below(typeBytes), UINT32_MAX));
        const std::pair<uint32_t, Expected> counts[] = {
            {fits, isPrivate ? Expected::Loads : Expected::Either},
            {fits + 1, Expected::Refused},
            {wrapping, Expected::Refused},
            {Pick({0x4000'0000u, 0x8000'0000u, 0xFFFF'FFFFu}), Expected::Refused},
            {0, Expected::Either},
        };
        const auto [count, expected] = counts[Below(std::size(counts))];
        tiff.Write(at + kTiffEntryCountAt, count, kLongBytes);
        return {tiff.Take(),
                std::string(place.name) + " of type " + std::to_string(static_cast<uint32_t>(type)) + " and " +
                    std::to_string(count) + " values",
                expected};
    }

    static void AddEntry(TiffDirectory& image, TiffTag place, const TiffEntry& entry) {
        if (place == TiffTag::ImageWidth)
            return image.entries.push_back(entry);
        TiffDirectory metadata{{entry}, {}};
        if (place == TiffTag::InteroperabilityDirectory)
            metadata = {{}, {{place, metadata}}};
        image.metadata.push_back({place == TiffTag::GpsDirectory ? place : TiffTag::ExifDirectory, metadata});
    }

    static size_t FindPlaced(const WrittenTiff& tiff, const Place& place) {
        size_t directory = tiff.GetFirstDirectory();
        if (place.directory != TiffTag::ImageWidth) {
            const bool inExif = place.directory != TiffTag::GpsDirectory;
            directory = tiff.FollowPointer(directory, inExif ? TiffTag::ExifDirectory : TiffTag::GpsDirectory);
        }
        if (place.directory == TiffTag::InteroperabilityDirectory)
            directory = tiff.FollowPointer(directory, place.directory);
        return tiff.FindEntry(directory, place.tag);
    }

    CraftedPicture PushMetadata() {
        const auto form = static_cast<TiffMetadataForm>(Below(static_cast<uint32_t>(TiffMetadataForm::Twice) + 1));
        const bool sound = form == TiffMetadataForm::Sound || form == TiffMetadataForm::Elsewhere;
        return {MakeTiffWithMetadata(mParts, form),
                "metadata directories of form " + std::to_string(static_cast<uint32_t>(form)),
                sound ? Expected::Loads : Expected::Refused};
    }

    // Each entry's values are counted as held twice, so the entries that reach the limit alone are one more than those
    // whose values take half of it.
    CraftedPicture PushSharedValues() {
        const uint64_t reaching = kDecodingLimit / kHeldValueCopies / kSharedValueBytes + 1;
        const uint64_t entries = Below(2) == 0 ? reaching : reaching - reaching / 16;
        TiffDirectory directory = mParts.directory;
        std::vector<TiffEntry> shared = MakePrivateTiffEntries(entries);
        shared.front().type = TiffType::Undefined;
        shared.front().values.assign(kSharedValueBytes, 0);
        for (TiffEntry& entry : shared | std::views::drop(1))
            entry = {entry.tag, TiffType::Undefined, {}, false, kSharedValueBytes, shared.front().tag};
        std::ranges::move(shared, std::back_inserter(directory.entries));
        return Finish(directory, std::to_string(entries) + " entries sharing their values",
                      entries >= reaching ? Expected::Refused : Expected::Loads);
    }

    CraftedPicture PushType() {
        TiffDirectory directory = mParts.directory;
        const bool known = Below(2) == 0;
        const uint32_t type = known ? Between(1, kLastType) : Pick(kUnknownTypes);
        const size_t numbers = known && kTypeBytes[type] > kLongBytes ? 2 : 1;
        directory.entries.push_back({kPrivateTag, static_cast<TiffType>(type), std::vector<uint32_t>(numbers, 1)});
        return Finish(directory, "an entry of type " + std::to_string(type),
                      known ? Expected::Loads : Expected::Refused);
    }

    std::mt19937& mRandom;
    TiffParts mParts;
};

} // namespace

std::string MakeTiffWithMetadata(const TiffParts& parts, TiffMetadataForm form) {
    using enum TiffMetadataForm;
    TiffDirectory directory = parts.directory;
    const TiffDirectory interoperability{{{kInteroperabilityIndex, TiffType::Ascii, {'R', '9', '8', 0}}}, {}};
    TiffDirectory exif{{{kExposureTime, TiffType::Rational, {1, 60}}}, {}};
    const TiffDirectory gps{{{kGpsLatitude, TiffType::Rational, {1, 1, 2, 1, 3, 1}}}, {}};
    if (form == Elsewhere) {
        directory.metadata = {{TiffTag::InteroperabilityDirectory, interoperability},
                              {TiffTag::GpsDirectory, {gps.entries, {{TiffTag::ExifDirectory, exif}}}}};
        return WriteTiff({directory}, parts.pixels, parts.bigEndian);
    }
    exif.metadata.push_back({TiffTag::InteroperabilityDirectory, interoperability});
    directory.metadata = {{TiffTag::ExifDirectory, exif}, {TiffTag::GpsDirectory, gps}};
    if (form == Twice)
        directory.metadata.push_back({TiffTag::ExifDirectory, exif});
    WrittenTiff tiff(WriteTiff({directory}, parts.pixels, parts.bigEndian), parts.bigEndian);
    const size_t image = tiff.GetFirstDirectory();
    const size_t exifAt = tiff.FollowPointer(image, TiffTag::ExifDirectory);
    const size_t pointer = tiff.FindEntry(exifAt, TiffTag::InteroperabilityDirectory);
    const auto size = static_cast<uint32_t>(tiff.GetSize());
    const std::pair<TiffMetadataForm, uint32_t> targets[] = {{AtItself, static_cast<uint32_t>(exifAt)},
                                                             {AtTheImage, static_cast<uint32_t>(image)},
                                                             {Outside, size},
                                                             {AtTheEnd, size - 1},
                                                             {AtZero, 0}};
    for (const auto& [target, value] : targets)
        if (form == target)
            tiff.Write(pointer + kTiffEntryValueAt, value, kLongBytes);
    if (form == NotAnOffset)
        tiff.Write(pointer + kTiffEntryTypeAt, static_cast<uint32_t>(TiffType::Short), kShortBytes);
    if (form == TwoOffsets)
        tiff.Write(pointer + kTiffEntryCountAt, 2, kLongBytes);
    return tiff.Take();
}

CraftedPicture MakeCountedTiff(std::mt19937& random) {
    return CountedTiffMaker(random).Make();
}

} // namespace Orn::Testing
