#pragma once

#include <string>
#include <typeinfo>

namespace Orn {

/// A type as diagnostics spell it: "class Orn::LBitmap", "struct std::atomic<class Orn::LBitmap *>".
std::string TypeName(const std::type_info& type);

template <class T> std::string TypeName() {
    return TypeName(typeid(T));
}

} // namespace Orn
