#include "Tests/Support/Toolkit/TestScrollBars.h"

#include <algorithm>

namespace Orn::Testing {
namespace {

/// Layout attributes for one axis: each '#' stands for its letter.
std::string On(Axis axis, std::string attributes) {
    std::ranges::replace(attributes, '#', axis == Axis::X ? 'X' : 'Y');
    return attributes + " ";
}

std::string OnBoth(const std::string& attributes) {
    return On(Axis::X, attributes) + On(Axis::Y, attributes);
}

const std::string kThick = "#SizeAbs='" + std::to_string(kBarThickness) + "'";
const std::string kAtFarEdge = "#PlacementAnchor='1' #PositionRel='1'";

} // namespace

SkinControl MakeScrollBar(const std::string& name, Axis axis, const std::string& attributes) {
    const auto button = [](const std::string& buttonName, const std::string& place = {}) {
        return SkinControl{buttonName, OnBoth(kThick) + place, "States", "Framework.Button"};
    };
    const std::string betweenArrows =
        On(axis, "#PositionToControl='dec' #PositionRel='1' #SizeToControl='inc' #SizeAbs='0'") +
        On(axis == Axis::X ? Axis::Y : Axis::X, kThick);
    const SkinControl channel{"channel", betweenArrows, "Lights", "Framework.ScrollChannel", {}, {button("thumb")}};
    const std::vector parts{button("dec"), button("inc", On(axis, kAtFarEdge)), channel};
    return {name, attributes, "White", "Framework.ScrollBar", {}, parts};
}

std::vector<SkinControl> WithScrollBars(const std::vector<SkinControl>& content) {
    const std::string docked = OnBoth("#IsDocked='True'");
    const std::string toCorner = docked + OnBoth("#SizeToControl='corner' #SizeAbs='0'");
    std::vector<SkinControl> children{{"corner", docked + OnBoth(kAtFarEdge) + OnBoth(kThick) + "TabStop='-1'"},
                                      MakeScrollBar("vBar", Axis::Y, toCorner + On(Axis::X, kAtFarEdge)),
                                      MakeScrollBar("hBar", Axis::X, toCorner + On(Axis::Y, kAtFarEdge))};
    children.insert(children.end(), content.begin(), content.end());
    return children;
}

} // namespace Orn::Testing
