#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Orn {

/// Wider than any size that a header can state, so that no product of them overflows.
struct ClaimedSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

/// What the header of a PNG or BMP file says that the picture measures, read without decoding anything. Nothing for
/// other formats and for a header that is cut short. A BMP's negative height, which means top-down rows, counts as
/// its magnitude.
std::optional<ClaimedSize> ReadClaimedSize(std::span<const std::byte> picture);

} // namespace Orn
