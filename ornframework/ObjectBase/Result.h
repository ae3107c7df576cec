#pragma once

#include <cstdint>

namespace Orn {

/// The outcome of a fallible operation, in the HRESULT style: negative is a failure, anything else a success.
/// Some operations answer an index or a count in place of kOk.
using Result = int32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kNothingToDo = 1;
inline constexpr Result kNotImplemented = static_cast<Result>(0x80004001);
inline constexpr Result kFailure = static_cast<Result>(0x80004005);
inline constexpr Result kOutOfMemory = static_cast<Result>(0x8007000E);
inline constexpr Result kInvalidArgument = static_cast<Result>(0x80070057);

constexpr bool Failed(Result result) {
    return result < 0;
}

constexpr bool Succeeded(Result result) {
    return result >= 0;
}

} // namespace Orn
