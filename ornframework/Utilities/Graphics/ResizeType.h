#pragma once

#include <cstdint>

namespace Orn {

/// How a picture fills a box of another size.
enum class ResizeType : int32_t {
    Stretch, ///< Scaled to the box.
    Tile,    ///< Repeated from the box's top left corner.
    Center,  ///< At its own size, in the middle.
};

/// False for a value that is none of the above, which a caller may have cast from a number.
constexpr bool IsKnownResizeType(ResizeType type) {
    return type == ResizeType::Stretch || type == ResizeType::Tile || type == ResizeType::Center;
}

} // namespace Orn
