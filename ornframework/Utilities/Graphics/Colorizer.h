#pragma once

#include "ornframework/ObjectBase/RefCountedObject.h"
#include "ornframework/Utilities/Geometry/Point.h"
#include "ornframework/Utilities/Graphics/Color.h"
#include "ornframework/Utilities/Text/StringT.h"

#include <utility>

namespace Orn {

enum class ColorType : int32_t { SolidFill, LinearGradient, RadialGradient };

/// What a gradient has beyond its first colour. All zero where it is not given.
struct Gradient {
    Color endColor;
    PointF start;
    PointF end;
};

/// A named fill colour or gradient, which tints a picture or stands in for one.
class LColorizer : public virtual LRefCountedObject {
public:
    LColorizer(String name, const Color& color, ColorType colorType = ColorType::SolidFill,
               const Gradient& gradient = {})
        : mName(std::move(name)), mColorType(colorType), mColor(color), mGradient(gradient) {}

    const String& GetName() const { return mName; }
    ColorType GetColorType() const { return mColorType; }
    bool IsGradient() const { return mColorType != ColorType::SolidFill; }
    /// A gradient between two different colours; any other colorizer tints and fills with its one colour.
    bool HasTwoColors() const { return IsGradient() && mColor != mGradient.endColor; }
    const Color& GetColor() const { return mColor; }
    const Gradient& GetGradient() const { return mGradient; }

private:
    String mName;
    ColorType mColorType;
    Color mColor;
    Gradient mGradient;
};

} // namespace Orn
