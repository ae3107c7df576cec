#include "ornframework/Utilities/Storage/Array.h"

#include <stdexcept>

namespace Orn::Detail {

void ThrowBadSubscript() {
    throw std::out_of_range("invalid vector<T> subscript");
}

void ThrowArrayTooLong() {
    throw std::length_error("vector<T> too long");
}

} // namespace Orn::Detail
