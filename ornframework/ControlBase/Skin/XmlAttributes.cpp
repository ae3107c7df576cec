#include "ornframework/ControlBase/Skin/XmlAttributes.h"

#include <charconv>

namespace Orn {
namespace {

constexpr std::string_view kHexPrefix = "0x";
constexpr size_t kMaxHexDigits = 4;

// What follows `prefix` in `text`, or null when it begins otherwise. Spares the length of every name that is passed.
const char* Skip(const char* text, std::string_view prefix) {
    for (const char expected : prefix)
        if (*text++ != expected)
            return nullptr;
    return text;
}

} // namespace

XmlAttributes XmlAttributes::WithPrefix(std::string_view prefix) const {
    XmlAttributes view(mPairs);
    view.mPrefix = prefix;
    return view;
}

const char* XmlAttributes::Find(std::string_view name) const {
    for (const char* const* pair = mPairs; *pair; pair += 2) {
        const char* const rest = Skip(pair[0], mPrefix);
        const char* const end = rest ? Skip(rest, name) : nullptr;
        if (end && *end == 0)
            return pair[1];
    }
    return nullptr;
}

std::optional<String> XmlAttributes::GetText(std::string_view name) const {
    const char* const value = Find(name);
    return value ? std::optional(String(value)) : std::nullopt;
}

std::optional<bool> XmlAttributes::GetFlag(std::string_view name) const {
    const char* const value = Find(name);
    return value ? std::optional(std::string_view(value) == "True") : std::nullopt;
}

std::optional<float> XmlAttributes::GetReal(std::string_view name) const {
    const char* const value = Find(name);
    return value ? std::optional(static_cast<float>(StringA(value).ToDouble())) : std::nullopt;
}

std::optional<int32_t> XmlAttributes::GetWhole(std::string_view name) const {
    const char* const value = Find(name);
    return value ? std::optional(StringA(value).ToInt()) : std::nullopt;
}

std::optional<int32_t> XmlAttributes::GetInteger(std::string_view name) const {
    const char* const value = Find(name);
    const char* const hex = value ? Skip(value, kHexPrefix) : nullptr;
    if (!hex)
        return GetWhole(name);

    const std::string_view digits = std::string_view(hex).substr(0, kMaxHexDigits);
    uint16_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    return number;
}

} // namespace Orn
