#pragma once

#include <type_traits>

namespace Orn {

template <class Char, class OtherChar> class StringT;

/// UTF-16.
using String = StringT<wchar_t, char>;

/// 8-bit; UTF-8 where it holds text.
using StringA = StringT<char, wchar_t>;

template <class Char, class OtherChar = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>>
class StringArrayT;

using StringArray = StringArrayT<wchar_t>;

} // namespace Orn
