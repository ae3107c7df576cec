#include "ornframework/Utilities/Text/ByteEncoding.h"

namespace Orn {
namespace {

constexpr int kByteBits = 8;
constexpr int kDigitBits = 6;
constexpr uint32_t kDigitMask = 0x3F;
constexpr size_t kGroupDigits = 4;
constexpr int kMostPadding = 2;
constexpr char kPadding = '=';

} // namespace

std::string EncodeHexadecimal(std::span<const uint8_t> bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes) {
        text += kDigits[byte / kDigits.size()];
        text += kDigits[byte % kDigits.size()];
    }
    return text;
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 3 + kGroupDigits);
    uint32_t bits = 0;
    int pending = 0;
    for (const uint8_t byte : bytes) {
        bits = bits << kByteBits | byte;
        for (pending += kByteBits; pending >= kDigitBits; pending -= kDigitBits)
            text += Base64Alphabet[bits >> (pending - kDigitBits) & kDigitMask];
    }
    if (pending > 0)
        text += Base64Alphabet[bits << (kDigitBits - pending) & kDigitMask];
    while (text.size() % kGroupDigits != 0)
        text += kPadding;
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % kGroupDigits != 0)
        return std::nullopt;
    for (int i = 0; i < kMostPadding && text.ends_with(kPadding); ++i)
        text.remove_suffix(1);

    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int pending = 0;
    for (const char character : text) {
        const size_t digit = Base64Alphabet.find(character);
        if (digit == std::string_view::npos)
            return std::nullopt;
        bits = bits << kDigitBits | static_cast<uint32_t>(digit);
        pending += kDigitBits;
        if (pending >= kByteBits) {
            pending -= kByteBits;
            bytes.push_back(static_cast<uint8_t>(bits >> pending));
        }
    }
    return bytes;
}

} // namespace Orn
