#pragma once

#include "ornframework/Utilities/Text/StringFwd.h"

#include <string>

namespace Orn {

template <class Char, class OtherChar> class StringT {
public:
    StringT(const OtherChar* text) : mText(text, text + std::char_traits<OtherChar>::length(text)) {}

private:
    std::basic_string<Char> mText;
};

} // namespace Orn
