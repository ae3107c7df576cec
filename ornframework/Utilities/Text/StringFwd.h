#pragma once

namespace Orn {

template <class Char, class OtherChar> class StringT;

/// UTF-16.
using String = StringT<wchar_t, char>;

/// 8-bit; UTF-8 where it holds text.
using StringA = StringT<char, wchar_t>;

} // namespace Orn
