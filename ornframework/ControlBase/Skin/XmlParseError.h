#pragma once

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// Why a document is not well-formed, in the parser's words.
struct XmlParseError {
    String text{};
    uint32_t line = 0;
};

} // namespace Orn
