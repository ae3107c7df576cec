#include "Tests/Support/Graphics/MeasureCases.h"

#include <gtest/gtest.h>

#include <tuple>

namespace Orn::Testing {

std::optional<PictureMeasure> MeasureText(std::string_view bytes) {
    return MeasurePicture(std::as_bytes(std::span(bytes)));
}

void ExpectMeasures(PictureKind kind, std::span<const MeasureCase> cases) {
    for (const auto& [name, bytes, size, decodingBytes] : cases) {
        const std::optional<PictureMeasure> measure = MeasureText(bytes);
        ASSERT_TRUE(measure) << name;
        EXPECT_EQ(std::tuple(measure->kind, measure->size.width, measure->size.height, measure->decodingBytes),
                  std::tuple(kind, size.width, size.height, decodingBytes))
            << name;
    }
}

} // namespace Orn::Testing
