#include "ornframework/Utilities/Graphics/Color.h"

#include "ornframework/Utilities/Geometry/Rounding.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Orn {
namespace {

constexpr size_t kAlphaDigits = 2;
constexpr size_t kRGBDigits = 6;
constexpr size_t kARGBDigits = 8;

uint32_t ToByte(float channel) {
    return static_cast<uint32_t>(
        std::clamp(RoundToInt(channel * double{Color::kChannelMax}), 0, int32_t{Color::kChannelMax}));
}

} // namespace

uint32_t Color::ToARGB() const {
    return ToByte(alpha) << kAlphaShift | ToByte(red) << kRedShift | ToByte(green) << kGreenShift |
           ToByte(blue) << kBlueShift;
}

Color& Color::FromText(const char* text) {
    if (!text)
        return *this;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text += 2;

    const uint32_t value = std::strtoul(text, nullptr, 16);
    switch (std::string_view(text).size()) {
    case kAlphaDigits:
        alpha = FromARGBDivided(value).blue; // The lowest byte.
        break;
    case kRGBDigits: {
        const Color read = FromARGBDivided(value);
        *this = {read.red, read.green, read.blue, alpha};
        break;
    }
    case kARGBDigits:
        *this = FromARGB(value);
        break;
    default:
        break;
    }
    return *this;
}

} // namespace Orn
