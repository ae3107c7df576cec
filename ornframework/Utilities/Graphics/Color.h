#pragma once

#include <cstdint>

namespace Orn {

/// Four channels, each nominally from 0 to 1; an alpha of 1 is opaque. Transparent black by default.
/// The packed form is the word 0xAARRGGBB.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;

    /// The packed form of a channel of 1.
    static constexpr uint32_t kChannelMax = 0xFF;
    static constexpr int kAlphaShift = 24;
    static constexpr int kRedShift = 16;
    static constexpr int kGreenShift = 8;
    static constexpr int kBlueShift = 0;

    static constexpr Color FromARGB(uint32_t argb) {
        return Unpack(argb, [](uint32_t byte) { return static_cast<float>(byte) * (1.0f / kChannelMax); });
    }

    /// As `FromARGB`, but each byte is divided by 255, which for some bytes gives a channel one ulp away from
    /// `FromARGB`'s. Pixels and the shorter colour texts are read this way.
    static constexpr Color FromARGBDivided(uint32_t argb) {
        return Unpack(argb, [](uint32_t byte) { return static_cast<float>(byte / double{kChannelMax}); });
    }

    /// Each channel is rounded and clamped.
    uint32_t ToARGB() const;

    /// Reads hexadecimal digits behind an optional "0x": 2 set the alpha, 6 set red, green and blue (both as
    /// `FromARGBDivided`), 8 set all four (as `FromARGB`). The other channels stay as they are, and so does the whole
    /// colour for any other length or for null.
    Color& FromText(const char* text);

    [[nodiscard]] constexpr Color WithAlphaScaledBy(float factor) const { return {red, green, blue, alpha * factor}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    template <class ToChannel> static constexpr Color Unpack(uint32_t argb, ToChannel toChannel) {
        const auto channel = [argb, toChannel](int shift) { return toChannel(argb >> shift & kChannelMax); };
        return {channel(kRedShift), channel(kGreenShift), channel(kBlueShift), channel(kAlphaShift)};
    }
};

} // namespace Orn
