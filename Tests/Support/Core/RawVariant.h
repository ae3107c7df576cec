#pragma once

#include "ornframework/Utilities/Values/Variant.h"

#include <cstring>
#include <string_view>

namespace Orn::Testing {

/// A variant as the client library sees it.
struct RawVariant {
    void* const* table;
    alignas(8) uint64_t value;
    uint32_t byteSize;
    uint32_t kind;
};

inline RawVariant RawOf(const Variant& variant) {
    RawVariant raw;
    std::memcpy(&raw, static_cast<const void*>(&variant), sizeof raw);
    return raw;
}

/// A reference to the block, as only the client library makes one.
inline Variant ReferenceTo(std::string_view block, VariantKind kind = VariantKind::Reference) {
    Variant variant;
    const RawVariant raw{RawOf(variant).table, reinterpret_cast<uintptr_t>(block.data()),
                         static_cast<uint32_t>(block.size()), static_cast<uint32_t>(kind)};
    std::memcpy(static_cast<void*>(&variant), &raw, sizeof raw);
    return variant;
}

} // namespace Orn::Testing
