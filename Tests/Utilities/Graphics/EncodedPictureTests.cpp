// What GDI+'s own encoders write is measured at the size that GDI+ decodes, and loads whole.

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include "Tests/Support/Core/LeakCheck.h"
#include "Tests/Support/Graphics/GdiCanvas.h"
#include "Tests/Support/Graphics/TestGraphicsHost.h"
#include "ornframework/Utilities/Graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Orn::Testing {
namespace {

constexpr const char* kFileName = "EncodedPictureTests.picture";

TEST(EncodedPictureTest, IsMeasuredAtTheSizeThatGdiPlusDecodes) {
    const LeakCheck leakCheck;
    const TestGraphicsHost host;
    const SizeI size(13, 7);
    const RCPtr<LBitmap> original = MakeBitmap(size, std::vector<uint32_t>(size.width * size.height, 0xFF336699));
    // GDI+'s GIF encoder writes no image data for a picture of 32 bits a pixel, so GIF is left out.
    for (const auto& [encoder, kind] : {std::pair(PictureEncoder::Jpeg, PictureKind::Jpeg)}) {
        SavePicture(*original, String(kFileName), encoder);
        std::ifstream file(kFileName, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        file.close();

        const std::optional<PictureMeasure> measure = MeasurePicture(std::as_bytes(std::span(bytes)));
        ASSERT_TRUE(measure) << static_cast<int>(kind);
        EXPECT_EQ(measure->kind, kind);
        EXPECT_EQ(measure->size.width, uint64_t(size.width));
        EXPECT_EQ(measure->size.height, uint64_t(size.height));
        EXPECT_EQ(MakeRC<LBitmap>(String(kFileName))->GetSize(), size) << static_cast<int>(kind);
        EXPECT_EQ(std::remove(kFileName), 0);
    }
}

} // namespace
} // namespace Orn::Testing
