#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <guiddef.h>

#include <cstddef>
#include <cstdint>

namespace Orn {

/// What the client library knows of a device. It starts as zeros, and the library fills it in.
struct DeviceInfo {
    const GUID& GetGuid() const { return guid; }

    /// Ends with the field, whether or not the library has terminated it.
    String GetName() const;

    /// The IPv4 address in network byte order; 0 for a device that has none.
    uint32_t GetAddress() const { return address; }
    /// As in "192.168.1.20".
    String GetAddressText() const;

    bool IsOnline() const { return online != 0; }

    GUID guid{};
    std::byte reservedBeforeName[162]{};
    wchar_t name[33]{};
    uint32_t address = 0;
    std::byte reservedBeforeOnline[4]{};
    uint8_t online = 0;
    std::byte reservedAtEnd[3]{};
};

static_assert(sizeof(DeviceInfo) == 256 && offsetof(DeviceInfo, name) == 178 && offsetof(DeviceInfo, address) == 244 &&
                  offsetof(DeviceInfo, online) == 252,
              "The client library shares this layout.");

} // namespace Orn
