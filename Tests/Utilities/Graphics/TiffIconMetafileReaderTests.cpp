// The header readers of TIFF pictures, icons and cursors, and metafiles, through MeasurePicture.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Orn::Testing {
namespace {

constexpr size_t kShort = 2;
constexpr size_t kLong = 4;

/// Appends numbers in one byte order.
struct ByteWriter {
    std::endian order = std::endian::little;
    std::string bytes;

    ByteWriter& Put(uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            const size_t shift = order == std::endian::little ? i : width - 1 - i;
            bytes.push_back(static_cast<char>(value >> (shift * 8) & 0xFF));
        }
        return *this;
    }
    ByteWriter& Text(std::string_view text) {
        bytes += text;
        return *this;
    }
    void PutAt(size_t at, uint64_t value, size_t width) {
        ByteWriter patch{order, {}};
        bytes.replace(at, width, patch.Put(value, width).bytes);
    }
};

std::optional<PictureMeasure> Measure(std::string_view bytes) {
    return MeasurePicture(std::as_bytes(std::span(bytes)));
}

void ExpectMeasure(std::string_view bytes, PictureKind kind, ClaimedSize size, uint64_t decodingBytes,
                   const std::string& name) {
    const std::optional<PictureMeasure> measure = Measure(bytes);
    ASSERT_TRUE(measure) << name;
    EXPECT_EQ(measure->kind, kind) << name;
    EXPECT_EQ(measure->size.width, size.width) << name;
    EXPECT_EQ(measure->size.height, size.height) << name;
    EXPECT_EQ(measure->decodingBytes, decodingBytes) << name;
}

/// Every shorter picture is refused.
void ExpectEveryCutRefused(std::string_view bytes, const std::string& name) {
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Measure(bytes.substr(0, length))) << name << " cut at " << length;
}

struct Damage {
    std::string name;
    std::function<void(ByteWriter&)> apply;
};

void ExpectEveryDamageRefused(const ByteWriter& sound, const std::vector<Damage>& damages) {
    ASSERT_TRUE(Measure(sound.bytes));
    for (const Damage& damage : damages) {
        ByteWriter damaged = sound;
        damage.apply(damaged);
        EXPECT_FALSE(Measure(damaged.bytes)) << damage.name;
    }
}

/// GDI+ decodes the picture to the size that its headers gave.
void ExpectGdiPlusAgrees(const std::string& bytes, const char* fileName) {
    const LeakCheck leakCheck;
    const TestGraphicsHost host;
    const std::optional<PictureMeasure> measure = Measure(bytes);
    ASSERT_TRUE(measure);
    std::ofstream(fileName, std::ios::binary) << bytes;
    const RCPtr<LBitmap> bitmap = MakeRC<LBitmap>(fileName);
    EXPECT_NE(bitmap->GetImage(), nullptr);
    EXPECT_EQ(uint64_t(bitmap->GetWidth()), measure->size.width);
    EXPECT_EQ(uint64_t(bitmap->GetHeight()), measure->size.height);
    EXPECT_EQ(std::remove(fileName), 0);
}

// ---- TIFF

using PictureFormat::TiffTag;

enum TiffType : uint16_t { kByte = 1, kAscii = 2, kShortType = 3, kLongType = 4 };

struct TiffEntry {
    TiffTag tag;
    uint16_t type;
    std::vector<uint32_t> values;
};
using TiffDirectory = std::vector<TiffEntry>;

constexpr size_t kTiffHeaderSize = 8;
constexpr size_t kTiffEntrySize = 12;

size_t ValueWidth(uint16_t type) {
    return type == kLongType ? kLong : type == kShortType ? kShort : 1;
}

size_t DirectoryBytes(const TiffDirectory& directory) {
    size_t bytes = kShort + directory.size() * kTiffEntrySize + kLong;
    for (const TiffEntry& entry : directory)
        bytes +=
            entry.values.size() * ValueWidth(entry.type) > kLong ? entry.values.size() * ValueWidth(entry.type) : 0;
    return bytes;
}

/// The header, the pixels from offset 8, then each directory followed by its longer values.
ByteWriter MakeTiff(std::endian order, std::string_view pixels, const std::vector<TiffDirectory>& directories) {
    ByteWriter tiff{order, {}};
    tiff.Text(order == std::endian::little ? "II" : "MM").Put(42, kShort).Put(kTiffHeaderSize + pixels.size(), kLong);
    tiff.Text(pixels);
    for (size_t d = 0; d < directories.size(); ++d) {
        const TiffDirectory& directory = directories[d];
        size_t longValuesAt = tiff.bytes.size() + kShort + directory.size() * kTiffEntrySize + kLong;
        ByteWriter longValues{order, {}};
        tiff.Put(directory.size(), kShort);
        for (const TiffEntry& entry : directory) {
            tiff.Put(static_cast<uint16_t>(entry.tag), kShort).Put(entry.type, kShort).Put(entry.values.size(), kLong);
            ByteWriter values{order, {}};
            for (const uint32_t value : entry.values)
                values.Put(value, ValueWidth(entry.type));
            if (values.bytes.size() > kLong) {
                tiff.Put(longValuesAt + longValues.bytes.size(), kLong);
                longValues.Text(values.bytes);
            } else {
                tiff.Text(values.bytes + std::string(kLong - values.bytes.size(), '\0'));
            }
        }
        const size_t next = tiff.bytes.size() + kLong + longValues.bytes.size();
        tiff.Put(d + 1 < directories.size() ? next : 0, kLong).Text(longValues.bytes);
    }
    return tiff;
}

/// 3 x 2 pixels of 8-bit RGB in two strips of one row, whose 9 bytes each lie from offset 8.
TiffDirectory MakeRgbStrips() {
    return {{TiffTag::ImageWidth, kShortType, {3}},          {TiffTag::ImageLength, kShortType, {2}},
            {TiffTag::BitsPerSample, kShortType, {8, 8, 8}}, {TiffTag::Compression, kShortType, {1}},
            {TiffTag::Photometric, kShortType, {2}},         {TiffTag::StripOffsets, kLongType, {8, 17}},
            {TiffTag::SamplesPerPixel, kShortType, {3}},     {TiffTag::RowsPerStrip, kShortType, {1}},
            {TiffTag::StripByteCounts, kLongType, {9, 9}}};
}

const std::string kRgbPixels(18, '\x7F');
/// Each piece's two tables of 8 bytes, and every entry's values twice.
constexpr uint64_t TablesAndValues(uint64_t pieces, uint64_t valueBytes) {
    return pieces * 16 + 2 * valueBytes;
}
/// The largest strip as read (9), one strip decoded (3 pixels of 24 bits, 12 bytes padded), the frame in the decoder's
/// format twice (24 each), GDI+'s image at 32 bits (24), and the tables of two strips and the 34 bytes of values.
constexpr uint64_t kRgbStripsCost = 9 + 12 + 2 * 24 + 24 + TablesAndValues(2, 34);

TiffEntry* FindEntry(TiffDirectory& directory, TiffTag tag) {
    for (TiffEntry& entry : directory) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

TiffDirectory With(TiffDirectory directory, const TiffEntry& changed) {
    if (TiffEntry* entry = FindEntry(directory, changed.tag))
        *entry = changed;
    else
        directory.push_back(changed);
    return directory;
}

TEST(TiffReaderTest, SoundImagesAreMeasuredInBothByteOrdersWithStripsOrTiles) {
    // 20 x 10 of 8-bit grey in two tiles of 16 x 16 that claim 4 bytes each: a tile as read (4) and decoded (256), the
    // frame (200) and GDI+'s image (800).
    const TiffDirectory tiles = {
        {TiffTag::ImageWidth, kShortType, {20}},     {TiffTag::ImageLength, kShortType, {10}},
        {TiffTag::BitsPerSample, kShortType, {8}},   {TiffTag::TileWidth, kShortType, {16}},
        {TiffTag::TileLength, kShortType, {16}},     {TiffTag::TileOffsets, kLongType, {8, 12}},
        {TiffTag::TileByteCounts, kLongType, {4, 4}}};
    // The same samples planar: three strips of a sample each.
    const TiffDirectory planar = With(With(With(MakeRgbStrips(), {TiffTag::RowsPerStrip, kShortType, {2}}),
                                           {TiffTag::PlanarConfiguration, kShortType, {2}}),
                                      {TiffTag::StripOffsets, kLongType, {8, 14, 20}});
    const TiffDirectory planarCounts = With(planar, {TiffTag::StripByteCounts, kLongType, {6, 6, 6}});
    ExpectMeasure(MakeTiff(std::endian::little, kRgbPixels, {MakeRgbStrips()}).bytes, PictureKind::Tiff, {3, 2},
                  kRgbStripsCost, "little-endian strips");
    ExpectMeasure(MakeTiff(std::endian::big, kRgbPixels, {MakeRgbStrips()}).bytes, PictureKind::Tiff, {3, 2},
                  kRgbStripsCost, "big-endian strips");
    constexpr uint64_t kTilesCost = 4 + 256 + 2 * 200 + 800 + TablesAndValues(2, 26);
    ExpectMeasure(MakeTiff(std::endian::big, kRgbPixels, {tiles}).bytes, PictureKind::Tiff, {20, 10}, kTilesCost,
                  "tiles");
    // One strip of all 6 pixels as read (6) and decoded (24), the frame twice (24 each) and GDI+'s image (24).
    ExpectMeasure(MakeTiff(std::endian::little, kRgbPixels, {planarCounts}).bytes, PictureKind::Tiff, {3, 2},
                  6 + 24 + 2 * 24 + 24 + TablesAndValues(3, 44), "planar strips");
    ExpectMeasure(MakeTiff(std::endian::little, kRgbPixels, {MakeRgbStrips(), tiles}).bytes, PictureKind::Tiff,
                  {20, 10}, kTilesCost, "two images: the largest of each");
    // The pixels, the two strips at 2 passes each, the square of the 9 entries at half a pass, and a pass for each 16
    // bytes of values.
    EXPECT_EQ(Measure(MakeTiff(std::endian::little, kRgbPixels, {MakeRgbStrips()}).bytes)->decodingWork,
              6 + 2 * 2 + 9 * 9 / 2 + 34 / 16);
}

TEST(TiffReaderTest, DamagedHeadersAndDirectoriesAreRefused) {
    const ByteWriter sound = MakeTiff(std::endian::little, kRgbPixels, {MakeRgbStrips()});
    ExpectEveryCutRefused(sound.bytes, "strips");
    const size_t directoryAt = kTiffHeaderSize + kRgbPixels.size();
    const size_t nextAt = directoryAt + kShort + MakeRgbStrips().size() * kTiffEntrySize;
    const auto rebuilt = [](const TiffEntry& changed) {
        return
            [changed](ByteWriter& tiff) { tiff = MakeTiff(tiff.order, kRgbPixels, {With(MakeRgbStrips(), changed)}); };
    };
    ExpectEveryDamageRefused(
        sound,
        {
            {"no image", [](ByteWriter& tiff) { tiff.PutAt(kLong, 0, kLong); }},
            {"the first directory outside", [&](ByteWriter& tiff) { tiff.PutAt(kLong, tiff.bytes.size(), kLong); }},
            {"a directory that follows itself", [&](ByteWriter& tiff) { tiff.PutAt(nextAt, directoryAt, kLong); }},
            {"a directory that leads back to the one before",
             [&](ByteWriter& tiff) {
                 tiff = MakeTiff(tiff.order, kRgbPixels, {MakeRgbStrips(), MakeRgbStrips()});
                 tiff.PutAt(nextAt + DirectoryBytes(MakeRgbStrips()), directoryAt, kLong);
             }},
            {"more entries than the file holds", [&](ByteWriter& tiff) { tiff.PutAt(directoryAt, 0xFFFF, kShort); }},
            {"a strip past the end", rebuilt({TiffTag::StripByteCounts, kLongType, {9, 0xFFFF}})},
            {"a strip's offset past the end", rebuilt({TiffTag::StripOffsets, kLongType, {8, 0xFFFFFFF0}})},
            {"fewer strips than rows need", rebuilt({TiffTag::StripOffsets, kLongType, {8}})},
            {"no strips",
             [](ByteWriter& tiff) {
                 TiffDirectory directory = MakeRgbStrips();
                 std::erase_if(directory, [](const TiffEntry& entry) { return entry.tag == TiffTag::StripOffsets; });
                 tiff = MakeTiff(tiff.order, kRgbPixels, {directory});
             }},
            {"a width of 0", rebuilt({TiffTag::ImageWidth, kShortType, {0}})},
            {"no samples", rebuilt({TiffTag::SamplesPerPixel, kShortType, {0}})},
            {"a sample of no bits", rebuilt({TiffTag::BitsPerSample, kShortType, {8, 0, 8}})},
            {"no rows in a strip", rebuilt({TiffTag::RowsPerStrip, kShortType, {0}})},
            {"a width as text", rebuilt({TiffTag::ImageWidth, kAscii, {'3'}})},
            {"a tile's width without the rest", rebuilt({TiffTag::TileWidth, kShortType, {16}})},
            {"a tag twice",
             [](ByteWriter& tiff) {
                 TiffDirectory directory = MakeRgbStrips();
                 directory.push_back({TiffTag::ImageWidth, kShortType, {3}});
                 tiff = MakeTiff(tiff.order, kRgbPixels, {directory});
             }},
            {"values outside",
             [&](ByteWriter& tiff) {
                 // BitsPerSample's three values lie after the directory.
                 tiff.PutAt(directoryAt + kShort + 2 * kTiffEntrySize + 8, 0xFFFFFFFE, kLong);
             }},
            {"more images than are measured",
             [](ByteWriter& tiff) {
                 tiff = MakeTiff(tiff.order, kRgbPixels,
                                 std::vector<TiffDirectory>(PictureFormat::kMostTiffImages + 1, MakeRgbStrips()));
             }},
        });
    EXPECT_TRUE(Measure(MakeTiff(std::endian::little, kRgbPixels,
                                 std::vector<TiffDirectory>(PictureFormat::kMostTiffImages, MakeRgbStrips()))
                            .bytes));
}

TEST(TiffReaderTest, GdiPlusDecodesASoundImageToItsMeasuredSize) {
    ExpectGdiPlusAgrees(MakeTiff(std::endian::big, kRgbPixels, {MakeRgbStrips()}).bytes, "TiffReaderTest.tif");
}

// ---- Icons and cursors

constexpr size_t kIconHeaderSize = PictureFormat::kIconEntriesAt;
using PictureFormat::kIconEntrySize;
constexpr size_t kDibHeaderSize = 40;

struct DibFormat {
    int32_t width;
    int32_t height; ///< The rows and the mask's rows.
    uint16_t bitCount;
    uint32_t colorsUsed = 0;
    uint32_t compression = 0;
};

/// A DIB with its palette, rows and mask, all zero.
std::string MakeDib(const DibFormat& format) {
    ByteWriter dib;
    dib.Put(kDibHeaderSize, kLong).Put(uint32_t(format.width), kLong).Put(uint32_t(format.height), kLong);
    dib.Put(1, kShort).Put(format.bitCount, kShort).Put(format.compression, kLong).Text(std::string(kLong * 3, '\0'));
    dib.Put(format.colorsUsed, kLong).Put(0, kLong);
    const uint64_t colors = format.colorsUsed != 0 || format.bitCount > 8 ? format.colorsUsed : 1u << format.bitCount;
    const auto rowBytes = [&](uint64_t bits) { return (format.width * bits + 31) / 32 * 4; };
    const uint64_t rows = std::max(format.height, 0) / 2;
    return dib.bytes + std::string(colors * 4 + rows * (rowBytes(format.bitCount) + rowBytes(1)), '\0');
}

/// A whole PNG of 8-bit RGBA.
std::string MakeRgbaPng(int32_t width, int32_t height) {
    return MakePng({PngColor::Rgba, 8, false}, {width, height}).bytes;
}

struct IconImage {
    uint8_t width;
    uint8_t height;
    std::string bytes;
};

ByteWriter MakeIcon(uint16_t type, const std::vector<IconImage>& images) {
    ByteWriter icon;
    icon.Put(0, kShort).Put(type, kShort).Put(images.size(), kShort);
    size_t at = kIconHeaderSize + images.size() * kIconEntrySize;
    for (const IconImage& image : images) {
        icon.Put(image.width, 1).Put(image.height, 1).Put(0, 2).Put(1, kShort).Put(32, kShort);
        icon.Put(image.bytes.size(), kLong).Put(at, kLong);
        at += image.bytes.size();
    }
    for (const IconImage& image : images)
        icon.Text(image.bytes);
    return icon;
}

constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;

TEST(IconReaderTest, EveryEntryIsMeasuredAtTheLargerOfItsOwnAndItsPicturesSize) {
    // Each image: the inner decoder's rows twice (theirs and a converter's copy), then the icon decoder's frame (held
    // twice) and GDI+'s image, each at 32 bits.
    const std::string bits32 = MakeDib({2, 4, 32});
    ExpectMeasure(MakeIcon(kIconType, {{2, 2, bits32}}).bytes, PictureKind::Icon, {2, 2}, 2 * 16 + 2 * 16 + 16,
                  "32 bits");
    ExpectMeasure(MakeIcon(kIconType, {{3, 2, MakeDib({3, 4, 1})}}).bytes, PictureKind::Icon, {3, 2},
                  2 * 8 + 2 * 24 + 24, "1 bit");
    ExpectMeasure(MakeIcon(kIconType, {{3, 2, MakeDib({3, 4, 8})}}).bytes, PictureKind::Icon, {3, 2},
                  2 * 8 + 2 * 24 + 24, "8 bits with the whole palette");
    ExpectMeasure(MakeIcon(kIconType, {{3, 2, MakeDib({3, 4, 8, 2})}}).bytes, PictureKind::Icon, {3, 2},
                  2 * 8 + 2 * 24 + 24, "8 bits with 2 colours");
    // The PNG's own cost (2 * 64 + 64) twice, and the icon decoder's frame.
    ExpectMeasure(MakeIcon(kIconType, {{0, 0, MakeRgbaPng(4, 4)}}).bytes, PictureKind::Icon, {256, 256},
                  2 * (2 * 64 + 64) + 64, "a PNG, in an entry that says 256");
    ExpectMeasure(MakeIcon(kCursorType, {{2, 2, bits32}}).bytes, PictureKind::Cursor, {2, 2}, 2 * 16 + 2 * 16 + 16,
                  "a cursor");
    ExpectMeasure(MakeIcon(kIconType, {{2, 2, bits32}, {1, 1, MakeDib({5, 2, 32})}}).bytes, PictureKind::Icon, {5, 2},
                  2 * 20 + 2 * 20 + 20, "the largest of two");
}

TEST(IconReaderTest, DamagedDirectoriesAndPicturesAreRefused) {
    const ByteWriter sound = MakeIcon(kIconType, {{2, 2, MakeDib({2, 4, 32})}});
    ExpectEveryCutRefused(sound.bytes, "an icon");
    constexpr size_t kEntryAt = kIconHeaderSize;
    constexpr size_t kDibAt = kIconHeaderSize + kIconEntrySize;
    const auto dib = [](const DibFormat& format) {
        return [format](ByteWriter& icon) { icon = MakeIcon(kIconType, {{2, 2, MakeDib(format)}}); };
    };
    ExpectEveryDamageRefused(
        sound, {
                   {"no entries", [](ByteWriter& icon) { icon.PutAt(4, 0, kShort); }},
                   {"more entries than the file holds", [](ByteWriter& icon) { icon.PutAt(4, 3, kShort); }},
                   {"a picture longer than the file",
                    [](ByteWriter& icon) { icon.PutAt(kEntryAt + 8, icon.bytes.size(), kLong); }},
                   {"a picture outside", [](ByteWriter& icon) { icon.PutAt(kEntryAt + 12, 0xFFFFFFF0, kLong); }},
                   {"a header too small", [](ByteWriter& icon) { icon.PutAt(kDibAt, 12, kLong); }},
                   {"a header larger than the picture", [](ByteWriter& icon) { icon.PutAt(kDibAt, 1000, kLong); }},
                   {"rows that the picture does not hold",
                    [](ByteWriter& icon) {
                        icon.PutAt(kDibAt + 4, 24, kLong);
                        icon.PutAt(kDibAt + 8, 1073741826, kLong);
                    }},
                   {"an odd height", dib({2, 3, 32})},
                   {"a negative height", dib({2, -4, 32})},
                   {"no width", dib({0, 4, 32})},
                   {"a bit count that does not exist", dib({2, 4, 2})},
                   {"compressed rows", dib({2, 4, 8, 0, 1})},
                   {"a palette that the picture does not hold",
                    [](ByteWriter& icon) { icon.PutAt(kDibAt + 32, 0x40000000, kLong); }},
                   {"a PNG cut short",
                    [](ByteWriter& icon) {
                        icon = MakeIcon(kIconType, {{2, 2, MakeRgbaPng(2, 2).substr(0, 40)}});
                    }},
               });
}

TEST(IconReaderTest, GdiPlusDecodesASoundIconToItsMeasuredSize) {
    ExpectGdiPlusAgrees(MakeIcon(kIconType, {{3, 2, MakeDib({3, 4, 32})}}).bytes, "IconReaderTest.ico");
}

// ---- Metafiles

constexpr size_t kWmfHeaderSize = 18;

std::string MakeWmfHeader() {
    ByteWriter wmf;
    return wmf.Put(1, kShort)
        .Put(9, kShort)
        .Put(0x300, kShort)
        .Put(kWmfHeaderSize / 2, kLong)
        .Text(std::string(kShort * 4, '\0'))
        .bytes;
}

ByteWriter MakePlaceableWmf(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    ByteWriter wmf;
    wmf.Put(0x9AC6CDD7, kLong).Put(0, kShort);
    for (const int16_t side : {left, top, right, bottom})
        wmf.Put(uint16_t(side), kShort);
    return wmf.Put(1440, kShort).Put(0, kLong).Put(0, kShort).Text(MakeWmfHeader());
}

constexpr size_t kEmfHeaderSize = 88;

/// The bounds in pixels, the frame in hundredths of a millimetre.
ByteWriter MakeEmf(const std::vector<int32_t>& bounds, const std::vector<int32_t>& frame) {
    ByteWriter emf;
    emf.Put(1, kLong).Put(kEmfHeaderSize, kLong);
    for (const int32_t side : bounds)
        emf.Put(uint32_t(side), kLong);
    for (const int32_t side : frame)
        emf.Put(uint32_t(side), kLong);
    emf.Text(" EMF").Put(0x10000, kLong).Put(kEmfHeaderSize, kLong).Put(1, kLong);
    return emf.Text(std::string(kEmfHeaderSize - emf.bytes.size(), '\0'));
}

TEST(MetafileReaderTest, HeadersGiveTheKindAndTheSizeOfTheBoundsAndTheFrame) {
    ExpectMeasure(MakePlaceableWmf(-10, -5, 90, 45).bytes, PictureKind::Wmf, {100, 50}, 0, "placeable WMF");
    ExpectMeasure(MakeWmfHeader(), PictureKind::Wmf, {0, 0}, 0, "WMF without bounds");
    // A frame of 2 x 1 inches at 96 dots an inch is larger than the bounds.
    ExpectMeasure(MakeEmf({0, 0, 99, 49}, {0, 0, 5080, 2540}).bytes, PictureKind::Emf, {192, 96}, 0, "EMF by frame");
    ExpectMeasure(MakeEmf({-50, 0, 250, 100}, {0, 0, 254, 254}).bytes, PictureKind::Emf, {300, 100}, 0,
                  "EMF by bounds");
}

TEST(MetafileReaderTest, HeadersCutShortOrInconsistentAreRefused) {
    ExpectEveryCutRefused(MakePlaceableWmf(0, 0, 10, 10).bytes, "placeable WMF");
    ExpectEveryCutRefused(MakeWmfHeader(), "WMF");
    ExpectEveryCutRefused(MakeEmf({0, 0, 9, 9}, {0, 0, 254, 254}).bytes, "EMF");
    ExpectEveryDamageRefused(MakePlaceableWmf(0, 0, 10, 10),
                             {{"a WMF header of another size", [](ByteWriter& wmf) { wmf.PutAt(24, 8, kShort); }},
                              {"a WMF header of another type", [](ByteWriter& wmf) { wmf.PutAt(22, 3, kShort); }}});
    ExpectEveryDamageRefused(
        MakeEmf({0, 0, 9, 9}, {0, 0, 254, 254}),
        {{"a header record too small", [](ByteWriter& emf) { emf.PutAt(kLong, kEmfHeaderSize - 4, kLong); }},
         {"a header record longer than the file",
          [](ByteWriter& emf) { emf.PutAt(kLong, kEmfHeaderSize + 4, kLong); }}});
}

} // namespace
} // namespace Orn::Testing
