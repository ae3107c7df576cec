#pragma once

#include "ornframework/Utilities/Graphics/PictureHeader.h"

#include <span>
#include <string>

namespace Orn::Testing {

/// A sound picture and what its headers say.
struct MeasureCase {
    const char* name;
    std::string bytes;
    ClaimedSize size;
    uint64_t decodingBytes;
};

std::optional<PictureMeasure> MeasureText(std::string_view bytes);

/// Fails the test for each case that is not measured as the kind, at its size and cost.
void ExpectMeasures(PictureKind kind, std::span<const MeasureCase> cases);

} // namespace Orn::Testing
