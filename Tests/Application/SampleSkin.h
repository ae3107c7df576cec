#pragma once

#include "Tests/Support/Toolkit/TestSkin.h"

namespace Orn::Testing {

/// A white main window of 300 by 200 with a tile in two opposite corners, and a second top-level control.
inline std::string MakeSampleSkin(const std::string& tileLooks) {
    const SkinControl first{"first", At(10, 10, 90, 40), tileLooks};
    const SkinControl second{"second",
                             At(-10, -10, 90, 40) + R"(XPlacementAnchor="1" XPositionRel="1" )" +
                                 R"(YPlacementAnchor="1" YPositionRel="1" TabStop="1")",
                             tileLooks};
    return MakeSkin({{.name = "mainControl",
                      .attributes = At(100, 120, 300, 200) + R"(XMinSizeAbs="220" YMinSizeAbs="120")",
                      .children = {first, second}},
                     {"other", At(500, 120, 160, 80), tileLooks}});
}

} // namespace Orn::Testing
