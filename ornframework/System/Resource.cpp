#include "ornframework/System/Resource.h"

#include "ornframework/System/Win32.h"

namespace Orn {

std::span<const std::byte> FindBuiltInResource(const wchar_t* type, const String& path) {
    String name = path.MidToEnd(kBuiltInFolder.size()).ToUpper();
    name.ReplaceChars(L".", L'_');

    const HRSRC resource = FindResourceW(nullptr, name.GetText(), type);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* const bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::byte*>(bytes), SizeofResource(nullptr, resource)};
}

std::string_view FindBuiltInText(const wchar_t* type, const String& path) {
    const std::span<const std::byte> bytes = FindBuiltInResource(type, path);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace Orn
