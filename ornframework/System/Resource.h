#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace Orn {

/// The bytes of a resource that is built into the program, valid until exit; nothing when there is no such resource.
std::optional<std::span<const std::byte>> FindBuiltInResource(const wchar_t* type, const wchar_t* name);

} // namespace Orn
