// Every part of a TIFF that the decoder or GDI+ reads is checked, and every count that it states is bounded: through a
// bitmap loaded from a file, as a skin names it, with GDI+ decoding what is not refused.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/PictureFiles.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace Orn::Testing {
namespace {

using PictureFormat::TiffTag;
using PictureFormat::TiffType;

constexpr const char* kFileName = "TiffLimitsTests.tif";
constexpr TiffTag kPrivateTag{60000};
constexpr TiffTag kYResolution{283};
constexpr SizeI kSize(4, 3);

/// The pixels of a small picture; of a large one, its size and its first row's pixels.
struct Decoded {
    SizeI size;
    std::vector<uint32_t> pixels;
};

struct TiffLimitsTest : testing::Test {
    ~TiffLimitsTest() override { std::remove(kFileName); }

    /// Nothing where the bitmap has no image.
    std::optional<Decoded> Load(const std::string& bytes) const {
        constexpr int32_t kMostRows = 16;
        std::ofstream(kFileName, std::ios::binary) << bytes;
        const auto bitmap = MakeRC<LBitmap>(kFileName);
        if (!bitmap->GetImage())
            return std::nullopt;
        Decoded decoded{bitmap->GetSize(), {}};
        for (int32_t y = 0; y < std::min(kMostRows, bitmap->GetHeight()); ++y)
            for (int32_t x = 0; x < std::min(kMostRows, bitmap->GetWidth()); ++x)
                decoded.pixels.push_back(bitmap->GetPixel(x, y).ToARGB());
        return decoded;
    }

    void ExpectWhole(const PictureFile& picture, const std::string& name) const {
        const std::optional<Decoded> decoded = Load(picture.bytes);
        ASSERT_TRUE(decoded) << name;
        EXPECT_EQ(decoded->size, kSize) << name;
        EXPECT_EQ(decoded->pixels, picture.pixels) << name;
    }

    LeakCheck leakCheck;
    TestGraphicsHost host;
};

TiffParts MakeRgb(bool bigEndian) {
    return MakeTiffParts({3, 8, TiffLayout::Strips, bigEndian}, kSize);
}

std::string ByteOrder(bool bigEndian) {
    return bigEndian ? ", big-endian" : ", little-endian";
}

/// The sound RGB TIFF with one more entry in its image's directory, or in the directory of metadata named by `place`.
std::string WithEntry(bool bigEndian, const TiffEntry& entry, std::optional<TiffTag> place = std::nullopt) {
    TiffParts parts = MakeRgb(bigEndian);
    if (!place)
        parts.directory.entries.push_back(entry);
    else
        parts.directory.metadata.push_back({*place, {{entry}, {}}});
    return parts.Write().bytes;
}

// A big-endian TIFF whose YResolution or private tag claimed values whose bytes wrap 32 bits ended the process inside
// GDI+'s reader of metadata, though no measured tag was wrong.
TEST_F(TiffLimitsTest, AnEntryOfAnyTagWhoseValuesDoNotLieInsideTheFileOrOfNoTypeIsRefused) {
    const struct {
        TiffType type;
        uint32_t count;
    } wrapping[] = {{TiffType::Short, 0x8000'0000},    {TiffType::Long, 0x4000'0000},
                    {TiffType::Rational, 0x4000'0000}, {TiffType::Rational, 0x2000'0000},
                    {TiffType::Double, 0x2000'0000},   {TiffType::SignedRational, 0x2000'0001}};
    for (const bool bigEndian : {true, false}) {
        for (const TiffTag tag : {kYResolution, kPrivateTag}) {
            for (const auto& [type, count] : wrapping) {
                const std::string name = "tag " + std::to_string(static_cast<uint32_t>(tag)) + " of type " +
                                         std::to_string(static_cast<uint32_t>(type)) + " and " + std::to_string(count) +
                                         " values" + ByteOrder(bigEndian);
                EXPECT_FALSE(Load(WithEntry(bigEndian, {tag, type, {1, 1}, false, count}))) << name;
            }
        }
        for (const TiffTag place : {TiffTag::ExifDirectory, TiffTag::GpsDirectory}) {
            EXPECT_FALSE(
                Load(WithEntry(bigEndian, {kPrivateTag, TiffType::Rational, {1, 1}, false, 0x4000'0000}, place)))
                << "in the directory of tag " << static_cast<uint32_t>(place) << ByteOrder(bigEndian);
        }
        // Values of 8 bytes each, as many as the whole file holds, which lie after its header.
        constexpr size_t kDoubleBytes = PictureFormat::kTiffTypeBytes[static_cast<size_t>(TiffType::Double)];
        const auto doubles =
            static_cast<uint32_t>(WithEntry(bigEndian, {kPrivateTag, TiffType::Double, {1, 1}}).size() / kDoubleBytes);
        EXPECT_FALSE(Load(WithEntry(bigEndian, {kPrivateTag, TiffType::Double, {1, 1}, false, doubles})))
            << "values past the end" << ByteOrder(bigEndian);
        for (const uint32_t type : {0, 14, 16, 0xFFFF})
            EXPECT_FALSE(Load(WithEntry(bigEndian, {kPrivateTag, static_cast<TiffType>(type), {1}})))
                << "type " << type << ByteOrder(bigEndian);
    }
}

TEST_F(TiffLimitsTest, EntriesOfEveryTypeAndOfNoValuesLoadWhole) {
    for (const bool bigEndian : {true, false}) {
        for (uint32_t type = 1; type <= static_cast<uint32_t>(TiffType::Directory); ++type) {
            const std::vector<uint32_t> values(3, type);
            ExpectWhole(
                {WithEntry(bigEndian, {kPrivateTag, static_cast<TiffType>(type), values}), MakeRgb(bigEndian).decoded},
                "type " + std::to_string(type) + ByteOrder(bigEndian));
        }
        ExpectWhole({WithEntry(bigEndian, {kPrivateTag, TiffType::Long, {}}), MakeRgb(bigEndian).decoded},
                    "no values" + ByteOrder(bigEndian));
    }
}

// Each directory of metadata is read once for its image, wherever it is named, and may share bytes with no other.
TEST_F(TiffLimitsTest, DirectoriesOfMetadataAreReadOnceEachAndMayNotLoopOrLieOutside) {
    using enum TiffMetadataForm;
    const struct {
        TiffMetadataForm form;
        const char* name;
    } forms[] = {{Sound, "sound"},
                 {Elsewhere, "each once, out of its place"},
                 {AtItself, "pointing at itself"},
                 {AtTheImage, "pointing at the image's directory"},
                 {Outside, "pointing outside"},
                 {AtTheEnd, "pointing at the last byte"},
                 {AtZero, "pointing at 0"},
                 {NotAnOffset, "a pointer of 16 bits"},
                 {TwoOffsets, "two pointers in one entry"},
                 {Twice, "Exif named twice"}};
    for (const bool bigEndian : {true, false}) {
        const TiffParts parts = MakeRgb(bigEndian);
        for (const auto& [form, name] : forms) {
            const std::string bytes = MakeTiffWithMetadata(parts, form);
            if (form == Sound || form == Elsewhere)
                ExpectWhole({bytes, parts.decoded}, name + ByteOrder(bigEndian));
            else
                EXPECT_FALSE(Load(bytes)) << name << ByteOrder(bigEndian);
        }
    }
}

// Each piece costs the decoder 16 bytes of tables: a TIFF of 4096 x 4096 in tiles of 1 x 1 (33.5 MB) took 501 MiB.
TEST_F(TiffLimitsTest, ACountJustInsideEachLimitLoadsWholeAndOneMoreIsRefused) {
    const TiffParts parts = MakeRgb(true);
    const auto withEntries = [&](size_t entries, bool inExif) {
        TiffParts changed = parts;
        if (inExif)
            changed.directory.metadata.push_back({TiffTag::ExifDirectory, {MakePrivateTiffEntries(entries), {}}});
        else
            std::ranges::move(MakePrivateTiffEntries(entries - parts.directory.entries.size()),
                              std::back_inserter(changed.directory.entries));
        return changed.Write().bytes;
    };
    // Every entry's values are held twice: entries that share 64 KiB of values reach 256 MiB at 2,049.
    const auto sharingValues = [&](size_t entries) {
        constexpr uint32_t kShared = 64 * 1024;
        TiffParts changed = parts;
        std::vector<TiffEntry> sharing = MakePrivateTiffEntries(entries);
        sharing.front() = {sharing.front().tag, TiffType::Undefined, std::vector<uint32_t>(kShared, 0)};
        for (size_t entry = 1; entry < sharing.size(); ++entry)
            sharing[entry] = {sharing[entry].tag, TiffType::Undefined, {}, false, kShared, sharing.front().tag};
        std::ranges::move(sharing, std::back_inserter(changed.directory.entries));
        return changed.Write().bytes;
    };
    constexpr size_t kEntries = PictureFormat::kMostTiffEntries;
    constexpr size_t kImages = PictureFormat::kMostTiffImages;
    constexpr auto kPieces = static_cast<uint32_t>(PictureFormat::kMostTiffPieces);
    const struct {
        const char* name;
        std::string inside;
        std::string beyond;
        /// Where the picture's pixels are not those of the sound RGB one.
        SizeI size = {};
    } limits[] = {
        {"entries", withEntries(kEntries, false), withEntries(kEntries + 1, false)},
        {"entries of Exif", withEntries(kEntries, true), withEntries(kEntries + 1, true)},
        {"images", parts.Write(kImages).bytes, parts.Write(kImages + 1).bytes},
        {"strips",
         MakeTiffOfPieces(kPieces, TiffLayout::Strips, false),
         MakeTiffOfPieces(kPieces + 1, TiffLayout::Strips, false),
         {1, static_cast<int32_t>(kPieces)}},
        {"tiles",
         MakeTiffOfPieces(kPieces, TiffLayout::Tiles, true),
         MakeTiffOfPieces(kPieces + 1, TiffLayout::Tiles, true),
         {static_cast<int32_t>(kPieces), 1}},
        {"values shared by entries", sharingValues(1'920), sharingValues(2'049)},
    };
    for (const auto& [name, inside, beyond, size] : limits) {
        if (size.IsEmpty()) {
            ExpectWhole({inside, parts.decoded}, name);
        } else {
            // Every piece is the same grey.
            const std::optional<Decoded> decoded = Load(inside);
            ASSERT_TRUE(decoded) << name;
            EXPECT_EQ(decoded->size, size) << name;
            EXPECT_EQ(decoded->pixels, std::vector<uint32_t>(decoded->pixels.size(), decoded->pixels.front())) << name;
        }
        EXPECT_FALSE(Load(beyond)) << name;
    }
}

// A TIFF of 1-bit tiles 1 pixel wide made the decoder write beyond the image that it decodes into: a million of them
// ended the 32-bit process, 64 overran it silently. Tiles whose rows are whole bytes load, of any pixel's width.
TEST_F(TiffLimitsTest, TilesWhoseRowsEndInsideAByteAreRefused) {
    constexpr uint32_t kTiles = 64;
    const struct {
        TiffPieceForm form;
        bool loads;
    } forms[] = {{{1, 1}, false},  {{1, 4}, false}, {{3, 4}, false}, {{4, 1}, false},
                 {{12, 1}, false}, {{1, 8}, true},  {{2, 4}, true},  {{8, 1}, true}};
    for (const auto& [form, loads] : forms) {
        for (const bool bigEndian : {true, false}) {
            const std::optional<Decoded> decoded = Load(MakeTiffOfPieces(kTiles, TiffLayout::Tiles, bigEndian, form));
            const std::string name = std::to_string(form.tileWidth) + " pixels of " +
                                     std::to_string(form.bitsPerSample) + " bits" + ByteOrder(bigEndian);
            EXPECT_EQ(decoded.has_value(), loads) << name;
            if (decoded) {
                EXPECT_EQ(decoded->size, SizeI(static_cast<int32_t>(kTiles * form.tileWidth), 1)) << name;
            }
        }
        // Strips hold whole rows, each of whole bytes.
        EXPECT_TRUE(Load(MakeTiffOfPieces(kTiles, TiffLayout::Strips, false, form)))
            << "strips of " << form.bitsPerSample << " bits";
    }
}

} // namespace
} // namespace Orn::Testing
