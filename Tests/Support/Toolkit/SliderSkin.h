#pragma once

#include "Tests/Support/Toolkit/TestSkin.h"
#include "ornframework/Utilities/Geometry/Point.h"

namespace Orn::Testing {

/// A slider with the looks "Lights" and a thumb of 10 by 10, whose corner runs from `start` to `end`.
inline SkinControl MakeSlider(const std::string& name, const std::string& attributes, PointI start, PointI end) {
    const auto marker = [](const std::string& markerName, PointI place) {
        return SkinControl{markerName, At(place.x, place.y, 10, 10), "States", "Framework.Button"};
    };
    return {name, attributes, "Lights", "Framework.Slider", {}, {marker("thumbStart", start), marker("thumbEnd", end)}};
}

} // namespace Orn::Testing
