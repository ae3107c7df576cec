#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Geometry/Rect.h"
#include "ornframework/Utilities/Graphics/Font.h"

namespace Orn {

/// Measures text, also outside a drawing pass.
class LMeasurementRenderer : public virtual LRefCountedObject {
public:
    /// A back end that cannot measure leaves `metrics` as they are.
    virtual Result GetFontMetrics(const ConstRCPtr<LFont>& font, FontMetrics& metrics) = 0;

    /// The bounds of one line around the pen's position on the baseline, so y is negative.
    /// All zero for an empty text.
    virtual RectF MeasureText(const String& text, const ConstRCPtr<LFont>& font) = 0;

    /// The free room that `MeasureText` adds behind the last glyph.
    virtual float GetTrailingMargin() const { return 0; }
};

} // namespace Orn
