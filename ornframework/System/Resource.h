#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace Orn {

/// In place of a folder, this begins the path of a document or picture that is built into the program.
inline constexpr std::wstring_view kBuiltInFolder = L"::";

inline bool IsBuiltIn(const String& path) {
    return path.StartsWith(kBuiltInFolder);
}

/// The bytes behind a built-in path, valid until exit: "::Splash.png" is the resource SPLASH_PNG of that type.
/// Empty when there is no such resource.
std::span<const std::byte> FindBuiltInResource(const wchar_t* type, const String& path);

/// The same bytes as characters, for a document that is built in.
std::string_view FindBuiltInText(const wchar_t* type, const String& path);

} // namespace Orn
