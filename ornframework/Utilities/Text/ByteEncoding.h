#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orn {

inline constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Two upper-case digits a byte.
std::string EncodeHexadecimal(std::span<const uint8_t> bytes);

/// RFC 4648, padded, without line breaks.
std::string EncodeBase64(std::span<const uint8_t> bytes);

/// Nothing when the text is not of the form that `EncodeBase64` writes.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

} // namespace Orn
