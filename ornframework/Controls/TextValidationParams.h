#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// Of "NID_TEXTBOX_VALIDATING" and "NID_TEXTBOX_VALIDATED". A subscriber of the first may replace the text or refuse
/// it.
struct LTextValidationParams : virtual LRefCountedObject {
    explicit LTextValidationParams(const String& presentText) : text(presentText), originalText(presentText) {}

    String text;
    const String originalText;
    bool accept = true;
};

} // namespace Orn
