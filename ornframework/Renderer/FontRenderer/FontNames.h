#pragma once

#include "ornframework/Utilities/Text/StringT.h"

#include <vector>

namespace Orn {

struct FontName {
    String family;
    String subfamily; ///< In lower case.
};

/// The English names of the faces in a TrueType file or collection, in the file's order. A face gives one for each
/// platform that it has names for. None for a file that cannot be read or whose names lie beyond its end.
std::vector<FontName> ReadFontNames(const String& path);

} // namespace Orn
