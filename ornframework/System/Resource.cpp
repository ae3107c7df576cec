#include "ornframework/System/Resource.h"

#include "ornframework/System/Win32.h"

namespace Orn {

std::optional<std::span<const std::byte>> FindBuiltInResource(const wchar_t* type, const wchar_t* name) {
    const HRSRC resource = FindResourceW(nullptr, name, type);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* const bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    return std::span(static_cast<const std::byte*>(bytes), SizeofResource(nullptr, resource));
}

} // namespace Orn
