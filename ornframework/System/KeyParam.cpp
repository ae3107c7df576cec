#include "ornframework/System/KeyParam.h"

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

String LKeyParam::ToString() const {
    return mKey.ToString();
}

} // namespace Orn
