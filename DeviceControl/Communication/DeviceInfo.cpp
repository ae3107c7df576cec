#include "DeviceControl/Communication/DeviceInfo.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Orn {

String DeviceInfo::GetName() const {
    return String(String::View(std::begin(name), std::ranges::find(name, L'\0')));
}

String DeviceInfo::GetAddressText() const {
    const auto bytes = std::bit_cast<std::array<uint8_t, 4>>(address);
    return String::Format(L"%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace Orn
